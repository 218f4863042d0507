/*
 * Each frame places the spray at the ray's hit and destroys a struck foam blob, counting it.
 */
#include "game/stable/Shower.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

void Shower::OnFrame() {
  auto found = FollowAndCast();
  if (!found || !found->collider) return;
  if (engine::SceneObject* spray = effect.get()) spray->SetPosition(found->point + effectOffset);
  engine::SceneObject& struck = found->collider->sceneObject();
  // A blob already on its way out is passed over, so it cannot count twice.
  if (struck.tag() != kFoamTag || struck.isBeingDestroyed()) return;
  engine::Destroy(struck);
  IncrementValue();
}

void Shower::ClearAllSoap() {
  for (engine::SceneObject* o : engine::World::Current().AllObjects(false))
    if (o->tag() == kFoamTag && !o->isBeingDestroyed()) engine::Destroy(*o);
}

}  // namespace Game
