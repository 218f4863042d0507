#include "scenes/gameplay/RaceControls.h"

#include <algorithm>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/racing/HeadStart.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/SprintButton.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/settings/SettingsPanel.h"

namespace scenes {

using engine::Input;
using engine::Key;

void SteeringControl::Steer(float axis) {
  scripted_ = true;
  axis_ = engine::Clamp(axis, -1.0f, 1.0f);
  if (horse) horse->SetInputAxis({axis_ * horse->inputXClamp, 0.0f});
}

void SteeringControl::OnEnabled() { ShowScheme(ChosenScheme()); }

int SteeringControl::ChosenScheme() {
  return chosen_.Get([] { return BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt(BrixKeys::CONTROLS_TYPE_KEY); });
}

void SteeringControl::ShowScheme(int type) {
  type = std::clamp(type, 0, 2);
  if (type != controlsType_) pointerSteering_ = false;
  controlsType_ = type;
  if (engine::SceneObject* o = sliderScheme.get()) o->SetActive(type == 0);
  if (engine::SceneObject* o = buttonsScheme.get()) o->SetActive(type == 1);
  if (engine::SceneObject* o = pointerScheme.get()) o->SetActive(type == 2);
}

float SteeringControl::OnScreenAxis() {
  switch (controlsType_) {
    case 1: {
      float a = 0.0f;
      if (leftButton && leftButton->isPressed()) a -= 1.0f;
      if (rightButton && rightButton->isPressed()) a += 1.0f;
      return a;
    }
    case 2: {
      // A press that starts on a button is that button's; one on the course steers.
      if (Input::GetPointerButtonDown(0) && !engine::UISystem::IsPointerOverUI()) pointerSteering_ = true;
      if (!Input::GetPointerButton(0)) pointerSteering_ = false;
      if (!pointerSteering_) return 0.0f;
      float half = std::max(1.0f, float(engine::Screen::width()) * 0.5f);
      // A third of the screen either side of the middle is full lock.
      return engine::Clamp((Input::pointerPosition().x - half) / (half * 0.66f), -1.0f, 1.0f);
    }
    default:
      return slider && slider->isPressed() ? slider->value() : 0.0f;
  }
}

void SteeringControl::OnFrame() {
  // The settings can change mid-race from the pause panel.
  ShowScheme(ChosenScheme());
  if (!scripted_) {
    float keys = 0.0f;
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) keys -= 1.0f;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) keys += 1.0f;
    // A held key steers harder over a short time and a released one lets go smoothly, so a tap
    // nudges the horse and a hold bends it; the on-screen controls stay as direct as the hand.
    bool sameWay = keyAxis_ == 0.0f || (keys > 0.0f) == (keyAxis_ > 0.0f);
    float rate = keys != 0.0f && sameWay ? keyRampIn : keyRampOut;
    keyAxis_ = engine::MoveTowards(keyAxis_, keys, rate * engine::Time::deltaTime());
    axis_ = keyAxis_;
    if (float touch = OnScreenAxis(); touch != 0.0f) axis_ = touch;
  }
  if (engine::SceneObject* marker = pointerMarker.get())
    if (auto* rect = marker->GetComponent<engine::ScreenRect>())
      rect->anchorMin = rect->anchorMax = {0.5f + axis_ * 0.5f, 0.5f};
  // The slider shows the steering whoever steers, and springs back when nobody does.
  if (slider && !slider->isPressed()) slider->SetValueWithoutNotify(axis_);
  if (horse) horse->SetInputAxis({axis_ * horse->inputXClamp, 0.0f});
}

void DesktopControls::OnFrame() {
  bool settingsOpen = settings && settings->isOpen();
  if (Input::GetKeyDown(Key::Escape) && flow && !settingsOpen) flow->TogglePause();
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
  if (sprintLook) sprintLook->ShowHeldByKey(sprintPressed_);
}

}  // namespace scenes
