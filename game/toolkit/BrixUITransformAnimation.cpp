/*
 * Moves, turns and scales one rectangle through the animator's per-frame hooks. Targets are
 * rebuilt each playing frame from the recorded start plus the offsets, so an offset changed midway
 * takes effect on the next step. The three channels keep separate clocks and speeds but share one
 * completion test, so the slowest decides when the animation ends.
 */
#include "game/toolkit/BrixUITransformAnimation.h"

#include <cmath>

#include "engine/ui/ScreenRect.h"

namespace BRIXTOOLS::UI {

void BrixUITransformAnimation::Initialize() {
  BrixUIAnimator::Initialize();
  origianlMoveSpeed = moveSpeed;
  origianlRotationSpeed = rotateSpeed;
  origianlScaleSpeed = scaleSpeed;
}

void BrixUITransformAnimation::ResetProcessedData() {
  BrixUIAnimator::ResetProcessedData();
  moveTime = rotateTime = scaleTime = 0.0f;
  moveSpeed = origianlMoveSpeed;
  rotateSpeed = origianlRotationSpeed;
  scaleSpeed = origianlScaleSpeed;
}

float BrixUITransformAnimation::AngleBetween(engine::Quat a, engine::Quat b) {
  // From the turn that takes a to b: atan2 stays exact for tiny angles, where acos of the dot
  // product would read float noise as a few hundredths of a degree.
  engine::Quat d = glm::conjugate(a) * b;
  // A quaternion and its negative are the same rotation; dropping the sign of w picks the shorter
  // way round. For a quarter turn both arguments are about 0.707, so half is 45 degrees and the
  // result 90.
  float half = std::atan2(glm::length(engine::Vec3(d.x, d.y, d.z)), std::fabs(d.w));
  return glm::degrees(2.0f * half);
}

void BrixUITransformAnimation::SetSpeedValues() {
  BrixUIAnimator::SetSpeedValues();
  moveSpeed *= speed;
  rotateSpeed *= speed;
  scaleSpeed *= speed;
}

void BrixUITransformAnimation::UpdateTargetValues() {
  targetPosition = originalPosition + targetPositionOffset;
  targetRotation = engine::EulerToQuat(engine::QuatToEuler(originalRotation) + targetRotationOffset);
  targetScale = originalScale + targetScaleOffset;
}

void BrixUITransformAnimation::UpdateDifferenceValues() {
  engine::ScreenRect* r = Rectangle();
  if (!r) return;
  engine::Vec3 p = AnchoredPosition();
  // Only x and y count: the rectangle's anchored position has no z, so a z offset could never be
  // closed.
  positionDifference = glm::length(engine::Vec2(p.x, p.y) - engine::Vec2(targetPosition.x, targetPosition.y));
  rotationDifference = AngleBetween(r->rotation(), targetRotation);
  scaleDifference = std::fabs(100.0f * glm::length(targetScale) - 100.0f * glm::length(r->scale()));
}

void BrixUITransformAnimation::UpdateCurrentValues() {
  engine::ScreenRect* r = Rectangle();
  if (!r) return;
  moveTime += moveSpeed * deltaTime;
  // The blend starts from the current position, not the recorded one. With 100 units to go, speed
  // 1 and frames of 0.1 s, the factors 0.1 and 0.2 leave 90, then 72.
  SetAnchoredPosition(glm::mix(AnchoredPosition(), targetPosition, engine::Clamp01(moveTime)));
  rotateTime += rotateSpeed * deltaTime;
  r->SetRotation(engine::Slerp(r->rotation(), targetRotation, rotateTime));
  scaleTime += scaleSpeed * deltaTime;
  r->SetScale(glm::mix(r->scale(), targetScale, engine::Clamp01(scaleTime)));
}

bool BrixUITransformAnimation::IsAnimationComplete() const {
  return positionDifference <= 0.00001f && rotationDifference <= 0.000001f && scaleDifference <= 0.00001f;
}

}  // namespace BRIXTOOLS::UI
