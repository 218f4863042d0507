/*
 * Turns collider overlaps into enter and exit events for the player's horse, with hasTriggered
 * deciding which of the two can fire next.
 */
#include "game/racing/PlayerHorseTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/PlayerHorse.h"

namespace Game {

void PlayerHorseTrigger::OnTriggerEntered(engine::Collider& other) {
  if (hasTriggered) return;
  if (PlayerHorse* horse = other.sceneObject().GetComponentInParent<PlayerHorse>()) {
    // Set before the event goes out, so listeners already see the new state.
    hasTriggered = true;
    onEnter.Invoke(horse);
  }
}

void PlayerHorseTrigger::OnTriggerExited(engine::Collider& other) {
  if (!hasTriggered) return;
  if (PlayerHorse* horse = other.sceneObject().GetComponentInParent<PlayerHorse>()) {
    hasTriggered = false;
    onExit.Invoke(horse);
  }
}

}  // namespace Game
