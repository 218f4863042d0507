#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void Clock::BeginFrame(double realDelta) {
  ++frame_;
  realDelta_ = float(std::max(0.0, realDelta));
  realTime_ += realDelta_;
  gameDelta_ = std::min(realDelta_, maxDelta_) * timeScale_;
  gameTime_ += gameDelta_;
}

// A scale or step that is not a number, or absurdly large or small, would leave the fixed-step
// loop running for ever; keep both where the loop ends.
void Clock::SetTimeScale(float scale) {
  if (std::isnan(scale)) return;
  timeScale_ = std::clamp(scale, 0.0f, kMaxTimeScale);
}

void Clock::SetFixedDeltaTime(float step) {
  if (std::isnan(step)) return;
  fixedDelta_ = std::max(step, kMinFixedStep);
}

bool Clock::BeginFixedStep() {
  // A small tolerance keeps steps from being lost to rounding: 50 frames of 0.02 s is 1 s.
  if (fixedTime_ + fixedDelta_ > gameTime_ + 1e-7) return false;
  fixedTime_ += fixedDelta_;
  inFixed_ = true;
  return true;
}

void Clock::EndFixedStep() { inFixed_ = false; }

Clock& Time::clock() { return World::Current().clock(); }
float Time::time() { return float(clock().gameTime()); }
float Time::deltaTime() { return clock().deltaTime(); }
float Time::unscaledTime() { return float(clock().realTime()); }
float Time::unscaledDeltaTime() { return clock().realDeltaTime(); }
float Time::timeScale() { return clock().timeScale(); }
void Time::SetTimeScale(float scale) { clock().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime(); }
std::int64_t Time::frameCount() { return clock().frameCount(); }

}  // namespace engine
