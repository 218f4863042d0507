#include "game/toolkit/BrixUITextCountingAnimation.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/ui/Graphic.h"

namespace BRIXTOOLS::UI {

void BrixUITextCountingAnimation::Initialize() {
  BrixUIAnimator::Initialize();
  text = GetComponent<engine::Text>();
}

float BrixUITextCountingAnimation::RoundHalfToEven(float v) {
  // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
  return std::nearbyint(v);
}

void BrixUITextCountingAnimation::SetSpeedValues() {
  BrixUIAnimator::SetSpeedValues();
  countSpeed *= speed;
}

void BrixUITextCountingAnimation::UpdateDifferenceValues() { valueDifference = std::fabs(currentValue - targetValue); }

void BrixUITextCountingAnimation::UpdateCurrentValues() {
  countTime += countSpeed * deltaTime;
  currentValue = currentValue + (targetValue - currentValue) * engine::Clamp01(countTime);
  if (useWholeNumbers) currentValue = RoundHalfToEven(currentValue);
  if (engine::Text* label = text.get()) label->SetText(fmt::format("{}", currentValue));
}

bool BrixUITextCountingAnimation::IsAnimationComplete() const {
  return valueDifference <= std::numeric_limits<float>::denorm_min();
}

}  // namespace BRIXTOOLS::UI
