#pragma once
// Pointer targets and interactive controls. The UI system hands pointer events to the nearest
// pointer target on or above the top-most graphic under the pointer. A control is a pointer
// target that can be switched off (interactable), also by a canvas group above it; a control
// that is off still covers what lies below it.

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;

class PointerTarget : public Component {
 public:
  virtual bool acceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}    // wherever the pointer is, after a down here
  virtual void OnPointerClick(const PointerEvent&) {} // down and up over this target
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}         // pointer moved while held after a down here
};

class Control : public PointerTarget {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted to show the state; defaults to a graphic on the object
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // A key doing this control's job shows it pressed as well (its look only: no pointer events).
  void ShowHeldByKey(bool held) { heldByKey_ = held; }
  bool showsPressed() const { return pressed_ || heldByKey_; }
  bool acceptsPointer() const override { return IsInteractable(); }

  void OnCreated() override;
  void OnLateFrame() override;  // keeps the tint in step with the state
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisabled() override;

 protected:
  bool pressed_ = false;
  bool heldByKey_ = false;

 private:
  mutable CanvasGroupsAbove groups_;  // asked for every frame's tint
};

}  // namespace engine
