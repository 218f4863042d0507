#include "game/toolkit/BrixUITextCountingAnimation.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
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
  engine::Text* label = text.get();
  if (!label) return;
  // A number is formatted once: the same bits print the same text (whole numbers stay on one
  // value for several frames, and the target for the last ones).
  std::uint32_t bits = std::bit_cast<std::uint32_t>(currentValue);
  if (shownText_.empty() || bits != shownBits_) {
    shownText_ = fmt::format("{}", currentValue);
    shownBits_ = bits;
  }
  if (label->text() != shownText_) label->SetText(shownText_);
}

bool BrixUITextCountingAnimation::IsAnimationComplete() const {
  return valueDifference <= std::numeric_limits<float>::denorm_min();
}

}  // namespace BRIXTOOLS::UI
