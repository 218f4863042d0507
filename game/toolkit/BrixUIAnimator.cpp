/*
 * Runs a small state machine around hooks that subclasses fill in. Play sets both flags, and
 * OnFrame steps only while both are set. Pause clears isPlaying_ alone, so shouldPlay_ still
 * records that there is a started animation to undo. ResetProcessedData clears both and restores
 * what Initialize recorded, so Initialize has to run before anything moves the element.
 */
#include "game/toolkit/BrixUIAnimator.h"

#include "engine/time/Time.h"
#include "engine/ui/ScreenRect.h"

namespace BRIXTOOLS::UI {

void BrixUIAnimator::Initialize() {
  BrixUIElement::Initialize();
  originalSpeed = speed;
  if (engine::ScreenRect* r = Rectangle()) {
    originalPosition = AnchoredPosition();
    originalRotation = r->rotation();
    originalScale = r->scale();
  }
}

void BrixUIAnimator::OnEnabled() {
  if (playOnAwake && !isPlaying_) Play(timeToStart);
}

void BrixUIAnimator::OnDisabled() {
  // An animation held at its end still has shouldPlay_ set, so it is snapped back too. The reset
  // clears isPlaying_, which lets the next OnEnabled start it again when playOnAwake is set.
  if (shouldPlay_ && !applyRootMotion) ResetProcessedData();
}

void BrixUIAnimator::OnFrame() {
  deltaTime = useUnscaledTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (!(isPlaying_ && shouldPlay_)) return;
  SetSpeedValues();
  UpdateTargetValues();
  // Measured before the step, so the test below sees where the element was, not where it went.
  UpdateDifferenceValues();
  UpdateCurrentValues();
  HandleAnimationCompletion();
}

void BrixUIAnimator::Play() {
  shouldPlay_ = true;
  isPlaying_ = true;
  onAnimationStart.Invoke();
}

void BrixUIAnimator::Play(float delay) { StartRoutine(PlayRoutine(delay)); }

engine::Routine BrixUIAnimator::PlayRoutine(float delay) {
  const auto startFrame = engine::Time::frameCount();
  if (delay > 0.0f) {
    if (useUnscaledTimeScale)
      co_await engine::WaitRealSeconds{delay};
    else
      co_await engine::WaitSeconds{delay};
  }
  // With no delay nothing has been awaited yet, so one frame passes here and onAnimationStart does
  // not fire inside the call that started the routine.
  if (engine::Time::frameCount() == startFrame) co_await engine::NextFrame{};
  Play();
}

void BrixUIAnimator::Stop() { EndByWrapMode(); }

void BrixUIAnimator::Pause() {
  speed = 0.0f;
  isPlaying_ = false;
}

void BrixUIAnimator::Resume() {
  isPlaying_ = true;
  speed = originalSpeed;
}

void BrixUIAnimator::ResetProcessedData() {
  shouldPlay_ = false;
  isPlaying_ = false;
  speed = originalSpeed;
  if (engine::ScreenRect* r = Rectangle()) {
    SetAnchoredPosition(originalPosition);
    r->SetRotation(originalRotation);
    r->SetScale(originalScale);
  }
}

void BrixUIAnimator::SetSpeedValues() {
  if (reverse) {
    reverse = false;
    speed = -speed;
  }
}

void BrixUIAnimator::HandleAnimationCompletion() {
  if (!IsAnimationComplete()) return;
  // Listeners run before the wrap mode is applied, so they still find the element at its end when
  // Loop is about to snap it back.
  onAnimationFinished.Invoke();
  if (autoReverse) reverse = true;
  EndByWrapMode();
}

void BrixUIAnimator::EndByWrapMode() {
  if (wrapMode == UIAnimationWrapMode::Loop) {
    ResetProcessedData();  // back to the recorded state, idle
  } else {
    Pause();  // held at the end
  }
}

engine::Vec3 BrixUIAnimator::AnchoredPosition() const {
  engine::ScreenRect* r = Rectangle();
  return r ? engine::Vec3(r->anchoredPosition, 0.0f) : engine::Vec3(0.0f);
}

void BrixUIAnimator::SetAnchoredPosition(engine::Vec3 p) {
  if (engine::ScreenRect* r = Rectangle()) r->anchoredPosition = {p.x, p.y};
}

}  // namespace BRIXTOOLS::UI
