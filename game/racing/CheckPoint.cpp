#include "game/racing/CheckPoint.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/Horse.h"

namespace Game {

bool CheckPoint::IsTargetCheckPoint(const Horse& horse) const { return horse.currentCheckPoint() == this; }

void CheckPoint::OnEnter(Horse* horse) {
  // A skipped checkpoint must be run back to: later ones do not count until it is reached.
  if (horse && IsTargetCheckPoint(*horse)) horse->IncrementCheckPoint();
}

void CheckPoint::OnEnter(engine::SceneObject* animalGO) {
  if (animalGO) OnEnter(animalGO->GetComponent<Horse>());
}

void CheckPoint::OnTriggerEntered(engine::Collider& other) {
  OnEnter(other.sceneObject().GetComponentInParent<Horse>());
}

}  // namespace Game
