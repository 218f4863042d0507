#include "scenes/gameplay/RaceControls.h"

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/racing/HeadStart.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/SprintButton.h"
#include "scenes/gameplay/RaceFlow.h"

namespace scenes {

using engine::Input;
using engine::Key;

void SteeringControl::Steer(float axis) {
  scripted_ = true;
  axis_ = engine::Clamp(axis, -1.0f, 1.0f);
}

void SteeringControl::OnFrame() {
  if (!scripted_) {
    float keys = 0.0f;
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) keys -= 1.0f;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) keys += 1.0f;
    // A held key steers harder over a short time and a released one lets go smoothly, so a tap
    // nudges the horse and a hold bends it; the slider stays as analog as the hand on it.
    float rate = keys != 0.0f && (axis_ == 0.0f || (keys > 0.0f) == (axis_ > 0.0f)) ? keyRampIn : keyRampOut;
    axis_ = engine::MoveTowards(axis_, keys, rate * engine::Time::deltaTime());
    if (slider && slider->isPressed()) axis_ = slider->value();
  }
  // The slider shows the steering whoever steers, and springs back when nobody does.
  if (slider && !slider->isPressed()) slider->SetValueWithoutNotify(axis_);
  if (horse) horse->SetInputAxis({axis_ * horse->inputXClamp, 0.0f});
}

void DesktopControls::OnFrame() {
  if (Input::GetKeyDown(Key::Escape) && flow) flow->TogglePause();
  if (flow && flow->paused()) return;  // the panel's buttons only, no start tap under it
  // The result screen takes Enter only: a space still held from the race must not skip it.
  if (flow && flow->resultShown()) {
    if (Input::GetKeyDown(Key::Return)) flow->NewRace();
  } else if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return)) {
    if (headStart && headStart->sceneObject().activeInHierarchy()) headStart->GO();
  }

  // Shift holds the sprint button; held through an empty gauge, it presses again once the
  // button is available again.
  sprintHeld_ = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  if (!sprintButton) return;
  if (!sprintButton->sprintAvailable) sprintPressed_ = false;
  if (sprintHeld_ && !sprintPressed_ && sprintButton->sprintAvailable) {
    sprintPressed_ = true;
    sprintButton->OnPointerPressed();
  } else if (!sprintHeld_ && sprintPressed_) {
    sprintPressed_ = false;
    sprintButton->OnPointerReleased();
  }
}

}  // namespace scenes
