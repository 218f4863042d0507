/*
 * Turns a control's state into a tint and pointer events into button callbacks. A press is
 * accepted only while the control is interactable, and pressed_ carries it from pointer down to
 * pointer up; OnLateFrame picks the disabled, pressed or normal tint, in that order of precedence.
 */
#include "engine/ui/Control.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Control::IsInteractable() const {
  return interactable && isActiveAndEnabled() && groups_.Interactable(sceneObject());
}

void Control::OnCreated() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Control::OnLateFrame() {
  if (Graphic* g = targetGraphic.get())
    g->tint = !IsInteractable() ? disabledTint : showsPressed() ? pressedTint : normalTint;
}

void Control::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Control::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Control::OnDisabled() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = disabledTint;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& e) {
  Control::OnPointerDown(e);
  if (pressed_) onPressed.Invoke(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Read before the base call, which clears pressed_; a press refused in OnPointerDown therefore
  // gets no release either.
  bool was = pressed_;
  Control::OnPointerUp(e);
  // A held control hears its release even if it was switched off meanwhile.
  if (was) onReleased.Invoke(e);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
