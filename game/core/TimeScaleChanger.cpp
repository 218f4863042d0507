/*
 * Limits a requested speed to 0..1 before applying it, so 1.5 runs at 1 and -2 freezes the game.
 * Audio pauses at exactly 0 and resumes at any other speed.
 */
#include "game/core/TimeScaleChanger.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"

namespace BRIXTOOLS::Utils::MiniComponents::Misc {

void TimeScaleChanger::SetTimeScale(float value) {
  float v = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // not-a-number freezes too
  engine::Time::SetTimeScale(v);
  engine::AudioListener::SetPaused(v == 0.0f);
}

}  // namespace BRIXTOOLS::Utils::MiniComponents::Misc
