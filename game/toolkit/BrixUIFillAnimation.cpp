/*
 * Drives either an image's fill or a slider's value through the animator's per-frame hooks.
 * ControlValue and SetControlValue hide which control it is, so the other methods work on one
 * plain number. The start recorded by Initialize anchors the target, the blend and the reset
 * alike.
 */
#include "game/toolkit/BrixUIFillAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace BRIXTOOLS::UI {

void BrixUIFillAnimation::Initialize() {
  fillImage = GetComponent<engine::Image>();
  fillSlider = GetComponent<engine::Slider>();
  BrixUIAnimator::Initialize();
  originalFillSpeed = fillSpeed;
  origianlFill = ControlValue();
}

void BrixUIFillAnimation::ResetProcessedData() {
  BrixUIAnimator::ResetProcessedData();
  // Without this the next play would begin with the old blend factor and jump ahead.
  fillTime = 0.0f;
  fillSpeed = originalFillSpeed;
  SetControlValue(origianlFill);
}

void BrixUIFillAnimation::SetSpeedValues() {
  BrixUIAnimator::SetSpeedValues();
  // The recorded speed, which a reset restores; the step itself uses fillSpeed.
  originalFillSpeed *= speed;
}

void BrixUIFillAnimation::UpdateTargetValues() {
  float sum = origianlFill + targetfilloffSet;
  // With a start of 0.8 and an offset of 0.5 an image aims for 1, a slider for 1.3.
  targetFill = fillType == FillType::Slider ? std::max(sum, 0.0f) : engine::Clamp01(sum);
}

void BrixUIFillAnimation::UpdateDifferenceValues() { fillDifference = std::fabs(ControlValue() - targetFill); }

void BrixUIFillAnimation::UpdateCurrentValues() {
  fillTime += fillSpeed * deltaTime;
  // From 0.2 to 0.7 at fillSpeed 2, a first frame of 0.1 s gives factor 0.2 and sets 0.3.
  SetControlValue(origianlFill + (targetFill - origianlFill) * engine::Clamp01(fillTime));
}

bool BrixUIFillAnimation::IsAnimationComplete() const {
  return fillDifference <= std::numeric_limits<float>::denorm_min();
}

float BrixUIFillAnimation::ControlValue() const {
  if (fillType == FillType::Slider) return fillSlider ? fillSlider->value() : 0.0f;
  return fillImage ? fillImage->fillAmount() : 0.0f;
}

void BrixUIFillAnimation::SetControlValue(float v) {
  if (fillType == FillType::Slider) {
    if (engine::Slider* s = fillSlider.get()) s->SetValue(v);
  } else if (engine::Image* i = fillImage.get()) {
    i->SetFillAmount(engine::Clamp01(v));
  }
}

}  // namespace BRIXTOOLS::UI
