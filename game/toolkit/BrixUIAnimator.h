#pragma once
// BrixUIAnimator: the timing shared by the toolkit's screen animations. It waits out a start
// delay, then steps its animation once a frame on real time (or game time): speeds, targets, the
// distance left measured before the step, the step, and the completion test. Because the test reads
// the distance from before the step, completion is reported on the frame after the element arrives.
// Hold leaves the element at its end; Loop snaps it back and stops. Hiding the object snaps a
// started animation back unless applyRootMotion keeps the animated state; showing it plays again.

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/time/Routine.h"
#include "game/toolkit/BrixUIElement.h"

namespace BRIXTOOLS::UI {

enum class UIAnimationWrapMode : int { Hold = 0, Loop = 1 };

class BrixUIAnimator : public BrixUIElement {
 public:
  float speed = 1.0f;  // multiplies the animation's own speeds; 0 while paused or held
  UIAnimationWrapMode wrapMode = UIAnimationWrapMode::Hold;
  bool playOnAwake = true;
  float timeToStart = 0.0f;           // seconds before playing when enabled
  bool useUnscaledTimeScale = true;   // real time for the steps and the delay, so a paused game still animates
  bool autoReverse = false;           // arm reverse at every completion
  bool reverse = false;               // negate speed once, on the next playing frame
  bool applyRootMotion = false;       // keep the animated state when hidden
  VoidEvent onAnimationStart;
  VoidEvent onAnimationFinished;

  float originalSpeed = 1.0f;
  engine::Vec3 originalPosition{0.0f};  // anchored position (x, y) when initialized
  engine::Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 originalScale{1.0f};
  float deltaTime = 0.0f;

  bool shouldPlay() const { return shouldPlay_; }
  bool isPlaying() const { return isPlaying_; }

  void Initialize() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  void Play();
  void Play(float timeToStart);  // after the delay, at the earliest on the next frame
  void Stop();
  void Pause();
  void Resume();
  virtual void ResetProcessedData();

 protected:
  virtual void SetSpeedValues();
  virtual void UpdateTargetValues() {}
  virtual void UpdateDifferenceValues() {}
  virtual void UpdateCurrentValues() {}
  virtual bool IsAnimationComplete() const = 0;
  virtual void HandleAnimationCompletion();

  // The rectangle's anchored position as a 3-vector (z 0); the origin without a rectangle.
  engine::Vec3 AnchoredPosition() const;
  void SetAnchoredPosition(engine::Vec3 p);

 private:
  engine::Routine PlayRoutine(float delay);
  void EndByWrapMode();  // Loop: snap back and stop; Hold: stay at the end with speed 0

  bool shouldPlay_ = false;
  bool isPlaying_ = false;
};

}  // namespace BRIXTOOLS::UI
