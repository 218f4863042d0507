/*
 * Moves the bar with a per-frame routine. Increment and Decrement step from the bar's present
 * value, store the clamped target and call Move, which replaces a running routine and refreshes
 * the end buttons. The routine rereads the bar and the target each frame, so a target changed
 * midway is followed without a restart.
 */
#include "game/toolkit/ScrollBarIncrementer.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"

namespace BRIXTOOLS::Utils::MiniComponents::UI {

void ScrollBarIncrementer::OnEnabled() { Move(); }

float ScrollBarIncrementer::BarValue() const {
  const engine::ScrollBar* bar = scrollBar.get();
  return bar ? bar->value() : 0.0f;
}

void ScrollBarIncrementer::Increment(float step) {
  SetTargetValue(BarValue() + step);
  Move();
}

void ScrollBarIncrementer::Decrement(float step) {
  SetTargetValue(BarValue() - step);
  Move();
}

void ScrollBarIncrementer::SetTargetValue(float value) {
  // NaN fails every comparison and would pass through the clamp, so it becomes 0 first.
  targetValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void ScrollBarIncrementer::Move() {
  CancelMove();
  // While disabled only the buttons change; OnEnabled calls Move again and starts the motion then.
  if (isActiveAndEnabled()) moveRoutine = StartRoutine(MoveRoutine());
  SetButtonsStatus(targetValue);
}

void ScrollBarIncrementer::CancelMove() {
  if (moveRoutine.isRunning()) StopRoutine(moveRoutine);
  moveRoutine = {};
}

void ScrollBarIncrementer::SetButtonsStatus(float value) {
  if (engine::Button* b = incrementButton.get()) b->interactable = value < 0.99f;
  if (engine::Button* b = decrementButton.get()) b->interactable = value > 0.01f;
}

void ScrollBarIncrementer::SetButtonsStatus(engine::Vec2 value) { SetButtonsStatus(value.x); }

engine::Routine ScrollBarIncrementer::MoveRoutine() {
  for (;;) {
    engine::ScrollBar* bar = scrollBar.get();
    if (!bar) co_return;
    float value = bar->value();
    if (engine::Approximately(value, targetValue)) {
      moveRoutine = {};
      co_return;
    }
    // At speed 10 a 0.2 second frame gives 2; capped at 1, the bar lands on the target instead of
    // overshooting.
    float blend = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    bar->SetValue(value + (targetValue - value) * blend);
    co_await engine::NextFrame{};
  }
}

}  // namespace BRIXTOOLS::Utils::MiniComponents::UI
