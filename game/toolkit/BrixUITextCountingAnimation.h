#pragma once
// A number in a text label that counts towards a target: each frame it blends from where it is by
// a factor growing at countSpeed per second, so it runs fast at first, slows down, and lands on the
// target after 1 / countSpeed seconds. With useWholeNumbers the shown number is rounded every frame,
// halves to the even neighbour. Hiding the label keeps its number.

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIAnimator.h"

namespace engine {
class Text;
}

namespace BRIXTOOLS::UI {

class BrixUITextCountingAnimation : public BrixUIAnimator {
 public:
  float countSpeed = 0.0f;
  float currentValue = 0.0f;  // the number shown; the start value
  float targetValue = 0.0f;
  bool useWholeNumbers = false;
  engine::Ref<engine::Text> text;  // found on the same object when initialized
  float valueDifference = 0.0f;
  float countTime = 0.0f;

  void Initialize() override;
  void OnDisabled() override {}
  void ResetProcessedData() override {}

  static float RoundHalfToEven(float v);

 protected:
  void SetSpeedValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  bool IsAnimationComplete() const override;

 private:
  std::string shownText_;         // the last number formatted, empty before the first
  std::uint32_t shownBits_ = 0;   // and its bits
};

}  // namespace BRIXTOOLS::UI
