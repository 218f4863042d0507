#include "game/racing/Barrier.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/Horse.h"

namespace Game {

void Barrier::Occupy(Horse* horse) {
  if (!horse || isOccupied_) return;
  isOccupied_ = true;
  occupier_ = horse;
  engine::Vec3 stall = sceneObject().position();
  auto hit = engine::Physics::Raycast(stall, -engine::kUp, 2.0f);
  // Only the position: the horse keeps facing the way the scene set it.
  horse->sceneObject().SetPosition(hit ? hit->point : stall);
}

}  // namespace Game
