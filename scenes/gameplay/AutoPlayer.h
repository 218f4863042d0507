#pragma once
// The scripted player of --autoplay. It plays through the same controls a person uses: it taps
// the start gauge (the space key) inside its perfect window, steers along a line near the inner
// fence through the steering control, holds the sprint key to empty a full gauge and again for
// the run home, and on the result screen presses the new-race button until it has played its
// races; then it ends the run.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}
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
  engine::Ref<engine::Button> newRaceButton;
  int races = 1;  // results to reach before the run ends
  // "good" (the default), "hold-left", "hold-right" (one direction held all race, sprinting
  // whenever it can), "no-steer", "sprint-asap" (good steering, sprinting the moment it can),
  // "no-tap" (good, but the gauge is left to start the race by itself).
  std::string strategy = "good";

  float racingLine = -5.0f;   // lateral offset it keeps, inside of the centre line
  float lookAhead = 10.0f;    // how far along the track it aims
  float fullTurnAngle = 8.0f; // degrees off its aim that give full steering
  float sprintFrom = 0.95f;   // gauge at which it starts emptying it
  float homeStretch = 160.0f; // remaining distance from which it sprints whenever it can
  float resultPause = 1.5f;   // real seconds it looks at the result screen

  void OnFrame() override;

 private:
  void Tap();
  void Hold(engine::Key key, bool down);
  void Steer();
  void Sprint();

  std::vector<float> pending_ = std::vector<float>(3, 0.0f);  // commands not yet acted on, oldest first
  bool tapped_ = false;
  bool keyUpDue_ = false;
  bool sprinting_ = false;
  float resultSeconds_ = 0.0f;
  bool done_ = false;
};

}  // namespace scenes
