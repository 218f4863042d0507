#pragma once
// The desktop and on-screen controls of a race. SteeringControl turns the arrow keys, A/D or a
// drag of the on-screen steering slider into the player's steering (its full travel is the
// horse's full steering range); the scripted player steers through it too. DesktopControls maps
// keys onto the same operations the on-screen buttons are bound to: space or enter taps the start
// gauge (and starts a new race from the result screen), holding shift holds the sprint button,
// Esc pauses and resumes.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/store/CachedPreference.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
}
namespace Game {
class HeadStart;
class PlayerHorse;
class SprintButton;
}  // namespace Game

namespace scenes {

class RaceFlow;
class SettingsScreen;

// The on-screen steering follows the player's stored controls type: 0 the slider, 1 two buttons
// held to turn, 2 holding the pointer anywhere on the course and turning towards it. Only the
// chosen scheme's controls are shown; the keys work with every scheme.
class SteeringControl : public engine::Component {
 public:
  engine::Ref<Game::PlayerHorse> horse;
  engine::Ref<engine::Slider> slider;  // -1..1, springs back to the middle when let go
  float keyRampIn = 2.5f;   // axis units a second a held key adds: full lock after 0.4 s
  float keyRampOut = 5.0f;  // and a released one takes back
  engine::Ref<engine::Button> leftButton, rightButton;
  engine::Ref<engine::SceneObject> sliderScheme, buttonsScheme, pointerScheme;  // shown one at a time
  engine::Ref<engine::SceneObject> pointerMarker;  // where the pointer steers, on the pointer scheme

  void Steer(float axis);  // scripted steering, -1..1; overrides the keys from now on
  float axis() const { return axis_; }
  int controlsType() const { return controlsType_; }

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void ShowScheme(int type);
  int ChosenScheme();  // the player's choice in the settings
  float OnScreenAxis();  // what the shown scheme asks, or nothing while it is not touched

  float axis_ = 0.0f;
  float keyAxis_ = 0.0f;  // the keys' share, ramped
  bool scripted_ = false;
  int controlsType_ = -1;
  engine::CachedPreference<int> chosen_;  // the settings' choice
  bool pointerSteering_ = false;  // held down on the course, not on a control
};

class DesktopControls : public engine::Component {
 public:
  engine::Ref<Game::HeadStart> headStart;
  engine::Ref<Game::SprintButton> sprintButton;
  engine::Ref<engine::Button> sprintLook;  // the on-screen sprint button: looks pressed while shift holds it
  engine::Ref<RaceFlow> flow;
  engine::Ref<SettingsScreen> settings;  // while open over the pause panel, Esc is its own

  void OnFrame() override;

 private:
  bool sprintHeld_ = false;     // shift is down
  bool sprintPressed_ = false;  // the sprint button has been pressed for it
};

}  // namespace scenes
