#pragma once
// Plays the race at the speed the player chose in the settings, through the toolkit's time-scale
// control: from the moment the race runs, after every resume from the pause panel (whose pause
// and resume set the clock to 0 and back to 1), and with a change saved from there. The result
// screen runs at full speed again.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::Utils::MiniComponents::Misc {
class TimeScaleChanger;
}

namespace scenes {

class RaceFlow;

class RaceSpeed : public engine::Component {
 public:
  engine::Ref<RaceFlow> flow;
  engine::Ref<BRIXTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger> changer;

  void OnFrame() override;

 private:
  float chosen_ = 1.0f;       // the stored choice, read again each time the clock runs after a stop
  bool clockStopped_ = true;  // the first frame reads it too
};

// Adds the speed and its time-scale control to the race's flow object.
RaceSpeed& AddRaceSpeed(engine::SceneObject& flowObject, RaceFlow& flow);

}  // namespace scenes
