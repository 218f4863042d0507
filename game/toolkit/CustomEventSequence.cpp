/*
 * Walks an index through the steps, using one timer that restarts whenever a step runs. Enabling,
 * Play and Stop touch only isPlaying, so a stopped sequence picks up at the same step with the
 * time already counted.
 */
#include "game/toolkit/CustomEventSequence.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace BRIXTOOLS::Events {

const SequenceEvent* CustomEventSequence::currentSequenceEvent() const {
  if (currentSequenceEventIndex < 0 || std::size_t(currentSequenceEventIndex) >= sequenceEvents.size())
    return nullptr;
  return &sequenceEvents[std::size_t(currentSequenceEventIndex)];
}

SequenceEvent& CustomEventSequence::AddStep(std::string name, float delay, std::function<void()> call) {
  // The returned reference lasts only until the list next grows, since the vector may move its
  // elements; finish binding before adding another step.
  SequenceEvent& step = sequenceEvents.emplace_back();
  step.name = std::move(name);
  step.delay = delay;
  if (call) step.onEventRaied.Add(std::move(call));
  return step;
}

void CustomEventSequence::OnEnabled() {
  if (playOnAwake) isPlaying = true;
}

void CustomEventSequence::OnFrame() {
  if (!isPlaying) return;
  const SequenceEvent* step = currentSequenceEvent();
  if (!step) {
    isPlaying = false;
    engine::Log::Warning("CustomEventSequence on {}: step {} is outside its {} steps; the sequence stops",
                         sceneObject().name(), currentSequenceEventIndex, sequenceEvents.size());
    return;
  }
  timeSinceLastSequenceEventExecuted += engine::Time::deltaTime();
  if (timeSinceLastSequenceEventExecuted < step->delay) return;
  timeSinceLastSequenceEventExecuted = 0.0f;
  // A copy runs: a step may add, remove or clear the steps themselves.
  VoidEvent run = step->onEventRaied;
  run.Invoke();
  // The index advances after the callbacks, so one that sets it to 2 makes step 3 the next to run.
  ++currentSequenceEventIndex;
  // The size is read again here because the callbacks may have shortened the list.
  if (currentSequenceEventIndex >= std::int32_t(sequenceEvents.size())) {
    currentSequenceEventIndex = 0;
    isPlaying = isLooping;
  }
}

}  // namespace BRIXTOOLS::Events
