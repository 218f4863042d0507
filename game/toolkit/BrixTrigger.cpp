/*
 * Filters trigger contacts by tag and forwards enter, stay and exit to their events, until a
 * one-time trigger is used up.
 */
#include "game/toolkit/BrixTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

bool BrixTrigger::Qualifies(const engine::Collider& other) const {
  return !hasTriggered && other.sceneObject().tag() == targetTag;
}

void BrixTrigger::OnTriggerEntered(engine::Collider& other) {
  if (Qualifies(other)) onTriggerEnter.Invoke();
}

void BrixTrigger::OnTriggerStaying(engine::Collider& other) {
  if (Qualifies(other)) onTriggerStay.Invoke();
}

void BrixTrigger::OnTriggerExited(engine::Collider& other) {
  // Only a qualifying exit uses up a one-time trigger, so enter and stay events keep running until
  // the first one.
  if (!Qualifies(other)) return;
  hasTriggered = triggerOnce;  // before the callbacks, so a re-entry from inside them is ignored
  onTriggerExit.Invoke();
}

void BrixTrigger::ResetTrigger() { hasTriggered = false; }

}  // namespace BRIXTOOLS::Gameplay::EventSystem
