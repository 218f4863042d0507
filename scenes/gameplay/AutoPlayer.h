#pragma once
// The scripted player of --autoplay. It plays through the same controls a person uses: it taps
// the start gauge (the space key) inside its perfect window, steers along a line near the inner
// fence through the steering control, holds the sprint key to empty a full gauge and again for
// the run home, and presses a tutorial step's button when one is up. On the result screen it
// presses Next level after a win and Restart after a loss (which pay the level's costs) until it
// has played its races; when the horse cannot pay, it stops racing. Then it ends the run.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Game {
class CourseSO;
class HeadStart;
class PlayerHorse;
class RaceManager;
class SprintButton;
}  // namespace Game

namespace scenes {

class RaceFlow;
class SteeringControl;

class AutoPlayer : public engine::Component {
 public:
  engine::Ref<Game::CourseSO> course;
  engine::Ref<Game::RaceManager> raceManager;
  engine::Ref<Game::HeadStart> headStart;
  engine::Ref<Game::PlayerHorse> horse;
  engine::Ref<Game::SprintButton> sprintButton;
  engine::Ref<SteeringControl> steering;
  engine::Ref<RaceFlow> flow;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> mainMenuButton;  // taken between races when the run began in the menu
  engine::Ref<engine::SceneObject> notFitPopup;  // up after a press: the horse cannot pay
  std::vector<engine::Ref<engine::Button>> tutorialButtons;
  int races = 1;  // results to reach before the run ends
  // "good" (the default), "hold-left", "hold-right" (one direction held all race, sprinting
  // whenever it can), "no-steer", "sprint-asap" (good steering, sprinting the moment it can),
  // "no-tap" (good, but the gauge is left to start the race by itself).
  std::string strategy = "good";

  float racingLine = -7.0f;   // lateral offset it keeps: two metres off the inner rail
  float lookAhead = 10.0f;    // how far along the track it aims
  float fullTurnAngle = 8.0f; // degrees off its aim that give full steering
  float sprintFrom = 0.95f;   // gauge at which it starts emptying it
  float homeStretch = 160.0f; // remaining distance from which it sprints whenever it can
  float resultPause = 1.5f;   // real seconds it looks at the result screen
  float tutorialPause = 0.8f; // real seconds it reads a tutorial step

  void OnFrame() override;

 private:
  void Tap();
  void Hold(engine::Key key, bool down);
  void Steer();
  void Sprint();
  bool PressTutorialStep();  // true while a step waits for its button
  void Finish();

  bool tapped_ = false;
  bool keyUpDue_ = false;
  bool sprinting_ = false;
  float resultSeconds_ = 0.0f;
  float tutorialSeconds_ = 0.0f;
  bool pressed_ = false;  // a result button was pressed; the scene should be changing
  bool done_ = false;
};

}  // namespace scenes
