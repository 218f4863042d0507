#pragma once
// The element slides, turns and grows towards its recorded position, rotation and scale plus
// target offsets. Each channel blends from where it is now by its own factor growing at its speed
// per second: a quick start, a soft landing, and exactly on target once the factor reaches 1
// (after 1 / speed seconds). Position offsets are in the rectangle's units, rotation in degrees.

#include "game/toolkit/BrixUIAnimator.h"

namespace BRIXTOOLS::UI {

class BrixUITransformAnimation : public BrixUIAnimator {
 public:
  float moveSpeed = 1.0f;
  float rotateSpeed = 1.0f;
  float scaleSpeed = 1.0f;
  engine::Vec3 targetPositionOffset{0.0f};
  engine::Vec3 targetRotationOffset{0.0f};  // Euler angles, degrees
  engine::Vec3 targetScaleOffset{0.0f};

  float origianlMoveSpeed = 1.0f;
  float origianlRotationSpeed = 1.0f;
  float origianlScaleSpeed = 1.0f;
  engine::Vec3 targetPosition{0.0f};
  engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 targetScale{1.0f};
  float positionDifference = 0.0f;
  float rotationDifference = 0.0f;  // degrees
  float scaleDifference = 0.0f;
  float moveTime = 0.0f;
  float rotateTime = 0.0f;
  float scaleTime = 0.0f;

  void Initialize() override;
  void ResetProcessedData() override;

  static float AngleBetween(engine::Quat a, engine::Quat b);  // degrees, 0..180

 protected:
  void SetSpeedValues() override;
  void UpdateTargetValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  bool IsAnimationComplete() const override;
};

}  // namespace BRIXTOOLS::UI
