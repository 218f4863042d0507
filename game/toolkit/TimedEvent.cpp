/*
 * Counts frame time up to targetTime while isTimerPlaying is set. That one flag carries the whole
 * state: pausing clears it and keeps the count, while starting and stopping also reset the count.
 */
#include "game/toolkit/TimedEvent.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

void TimedEvent::OnEnabled() {
  if (playOnAwake && !isTimerPlaying) StartTimer();
}

void TimedEvent::StartTimer() {
  if (isTimerPlaying) return;
  currentTime = 0.0f;
  isTimerPlaying = true;
  onTimerStart.Invoke();
}

void TimedEvent::Pause() { isTimerPlaying = false; }

void TimedEvent::Resume() { isTimerPlaying = true; }

void TimedEvent::Stop() {
  if (!isTimerPlaying) return;  // a paused timer keeps what it counted
  currentTime = 0.0f;
  isTimerPlaying = false;
}

void TimedEvent::OnFrame() {
  if (!isTimerPlaying) return;
  currentTime += engine::Time::unscaledDeltaTime();
  if (currentTime >= targetTime) {
    // Cleared before the callbacks run, so one of them can call StartTimer again; set, it would
    // make StartTimer return at once.
    isTimerPlaying = false;
    onTimerFinished.Invoke();
  }
}

float TimedEvent::progress() const {
  // Also keeps the division below away from zero.
  if (targetTime <= 0.0f) return 1.0f;
  return std::clamp(currentTime / targetTime, 0.0f, 1.0f);
}

}  // namespace BRIXTOOLS::Gameplay::EventSystem
