#include "game/stable/Clean.h"

#include <algorithm>

namespace Game {

void Clean::IncrementValue() {
  currentValue += 1;
  onValueIncremented.Invoke();
  // Read again after the callbacks, and only equality: counts past the goal report nothing.
  if (currentValue == requiredValue) onValueAchieved.Invoke();
}

void Clean::OnDisabled() {
  if (resetOnDisable) currentValue = 0;
}

float Clean::progress() const {
  if (requiredValue <= 0) return 1.0f;
  return std::clamp(float(currentValue) / float(requiredValue), 0.0f, 1.0f);
}

}  // namespace Game
