/*
 * Compares the race manager's gauge with a threshold picked by sprintAvailable and reports presses
 * and changes of that flag as events; without a manager the gauge reads 0, so no sprint starts.
 */
#include "game/racing/SprintButton.h"

#include "game/core/QuietInstance.h"
#include "game/racing/RaceManager.h"

namespace Game {

float SprintButton::sprintAmount() const {
  RaceManager* rm = QuietInstance<RaceManager>();
  return rm ? rm->sprintAmount() : 0.0f;
}

bool SprintButton::canSprint() const { return sprintAvailable ? sprintAmount() >= 0.01f : sprintAmount() >= 0.1f; }

void SprintButton::Sprint(bool active) {
  if (canSprint() && active)
    onSprintStart.Invoke();
  else
    onSprintEnd.Invoke();
}

void SprintButton::OnFrame() {
  if (sprintAvailable && !canSprint()) {
    sprintAvailable = false;
    onSprintNotAvailable.Invoke();
    // A drained gauge ends the sprint even while the pointer is held.
    Sprint(false);
  } else if (!sprintAvailable && canSprint()) {
    sprintAvailable = true;
    onSprintAvailable.Invoke();
  }
}

}  // namespace Game
