#pragma once
// Clean: counts a piece of cleaning work and reports when the required count is reached. It is
// the base of the soap and the shower, and the other care scenes drive it from their own events.
// The count reports its goal once: only the count that equals requiredValue runs onValueAchieved.

#include <cstdint>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace Game {

class Clean : public engine::Component {
 public:
  bool resetOnDisable = false;  // a plain Clean only: start again from 0 when disabled
  std::int32_t requiredValue = 0;
  std::int32_t currentValue = 0;
  VoidEvent onValueAchieved;
  VoidEvent onValueIncremented;

  void IncrementValue();
  void ResetCurrentValue() { currentValue = 0; }
  void OnDisabled() override;

  float progress() const;  // 0..1 of requiredValue, for bars (1 with nothing required)
};

}  // namespace Game
