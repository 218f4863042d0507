#pragma once
// An image's fill amount, or a slider's value, that moves towards its start plus an offset. The
// blend runs from the recorded start at fillSpeed per second, so it moves at a constant rate and
// takes 1 / fillSpeed seconds. An image's target and value stay within 0..1; a slider's target is
// at least 0. A reset puts the control back at its start.

#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIAnimator.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace BRIXTOOLS::UI {

enum class FillType : int { Image = 0, Slider = 1 };

class BrixUIFillAnimation : public BrixUIAnimator {
 public:
  FillType fillType = FillType::Image;
  float fillSpeed = 0.0f;
  float targetfilloffSet = 0.0f;
  float originalFillSpeed = 0.0f;
  float origianlFill = 0.0f;
  float targetFill = 0.0f;
  float fillDifference = 0.0f;
  float fillTime = 0.0f;
  engine::Ref<engine::Image> fillImage;  // found on the same object when initialized
  engine::Ref<engine::Slider> fillSlider;

  void Initialize() override;
  void ResetProcessedData() override;

 protected:
  void SetSpeedValues() override;
  void UpdateTargetValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  bool IsAnimationComplete() const override;

 private:
  float ControlValue() const;  // the driven control's value now; 0 without one
  void SetControlValue(float v);
};

}  // namespace BRIXTOOLS::UI
