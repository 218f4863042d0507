#pragma once
// CustomEventSequence: a timed list of steps. Each step waits its delay (game time, counted from
// the previous step or from the start of playing) and then runs its callback list; at most one
// step runs a frame, and a frame's overshoot past a delay is dropped. After the last step the
// sequence starts again from the first, and stops there unless it loops.
//
// A playing sequence whose step index is outside its steps (or that has no steps) stops with one
// warning instead of reading past the list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace BRIXTOOLS::Events {

struct SequenceEvent {
  std::string name;    // a label for whoever reads the scene
  float delay = 0.0f;  // seconds before this step, after the previous one
  VoidEvent onEventRaied;
};

class CustomEventSequence : public engine::Component {
 public:
  bool playOnAwake = false;
  bool isLooping = false;
  std::vector<SequenceEvent> sequenceEvents;
  std::int32_t currentSequenceEventIndex = 0;  // the step waiting to run
  float timeSinceLastSequenceEventExecuted = 0.0f;
  bool isPlaying = false;

  // The step waiting to run; null when the index is outside the steps.
  const SequenceEvent* currentSequenceEvent() const;

  // For scene builders: appends a step and returns it, to bind more to its callback list.
  SequenceEvent& AddStep(std::string name, float delay, std::function<void()> call = nullptr);

  void OnEnabled() override;
  void OnFrame() override;

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }  // keeps the index and the time counted
  void SetCurrentSequenceEventIndex(int index) { currentSequenceEventIndex = index; }
};

}  // namespace BRIXTOOLS::Events
