#include "game/racing/DamageTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/Health.h"

namespace Game {

void DamageTrigger::OnTriggerStaying(engine::Collider& other) {
  // Only the collider's own object: a Health on a parent is not this collider's to lose.
  if (Health* h = other.sceneObject().GetComponent<Health>()) h->Damage(damage);
}

}  // namespace Game
