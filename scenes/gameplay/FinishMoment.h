#pragma once
// The moment the player's horse crosses the line: a banner with its place, the race in slow
// motion for a moment and the camera swinging round to the horse's side, before the result
// screen opens. The level waits `seconds()` of real time after the finish for it. The horse
// itself runs on past the line and pulls up (the race is over by then: nothing it passes counts).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Game {
class RaceManager;
}

namespace scenes {

class FollowCamera;

class FinishMoment : public engine::Component {
 public:
  engine::Ref<Game::RaceManager> raceManager;
  engine::Ref<FollowCamera> camera;
  engine::Ref<engine::SceneObject> banner;  // starts inactive
  engine::Ref<engine::SceneObject> hud;     // the race display, put away for the moment
  engine::Ref<engine::Text> place;          // "1st place!" on the banner
  float slowScale = 0.3f;     // the game clock's speed during the slow motion
  float slowSeconds = 1.4f;   // real seconds of it, then the race runs on at full speed
  float holdSeconds = 1.2f;   // real seconds more with the banner up, before the results
  float sweepAngle = 110.0f;  // degrees the camera swings round, to the horse's outer side

  float seconds() const { return slowSeconds + holdSeconds; }
  bool running() const { return running_; }

  void OnRaceFinished();  // bound to the race manager's onRaceFinished
  void Hide();            // the results are up: the banner goes, the clock runs at full speed

 private:
  engine::Routine Run();
  bool running_ = false;
};

// The banner's text for a place: "1st place!", "Finished 5th".
std::string FinishText(int place);

}  // namespace scenes
