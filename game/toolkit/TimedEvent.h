#pragma once
// TimedEvent: a timer that counts real (unscaled) time, so it runs on while the game is frozen
// by a tutorial or a pause, and runs onTimerFinished once targetTime has been counted.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

class TimedEvent : public engine::Component {
 public:
  bool playOnAwake = false;  // start when enabled
  float targetTime = 0.0f;   // seconds
  VoidEvent onTimerStart;
  VoidEvent onTimerFinished;
  bool isTimerPlaying = false;
  float currentTime = 0.0f;  // seconds counted so far

  void OnEnabled() override;
  void OnFrame() override;

  void StartTimer();  // from 0; nothing while already counting
  void Pause();       // keeps currentTime
  void Resume();
  void Stop();        // only while counting: back to 0

  float remainingTime() const { return targetTime > currentTime ? targetTime - currentTime : 0.0f; }
  float progress() const;  // 0..1 of targetTime counted (1 with no target)
};

}  // namespace BRIXTOOLS::Gameplay::EventSystem
