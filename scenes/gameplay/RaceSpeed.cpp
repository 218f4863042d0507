/*
 * Compares the clock's scale with the wanted one each frame and calls the changer only when they
 * differ, so a resume that sets 1 gives way to the chosen speed on this component's next frame.
 */
#include "scenes/gameplay/RaceSpeed.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/TimeScaleChanger.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/settings/RaceSpeedChoice.h"

namespace scenes {

void RaceSpeed::OnFrame() {
  RaceFlow* f = flow.get();
  auto* c = changer.get();
  if (!f || !c) return;
  float now = engine::Time::timeScale();
  if (now == 0.0f) {  // paused: the pause panel owns the clock, and its settings may change the choice
    clockStopped_ = true;
    return;
  }
  // The stored choice is read once per stop, on the first frame with a nonzero scale.
  if (clockStopped_) {
    chosen_ = kRaceSpeedScales[std::size_t(StoredRaceSpeed())];
    clockStopped_ = false;
  }
  float want = f->resultShown() ? 1.0f : chosen_;
  if (now != want) c->SetTimeScale(want);
}

RaceSpeed& AddRaceSpeed(engine::SceneObject& flowObject, RaceFlow& flow) {
  auto& speed = flowObject.AddComponent<RaceSpeed>();
  speed.flow = flow;
  speed.changer = flowObject.AddComponent<BRIXTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger>();
  return speed;
}

}  // namespace scenes
