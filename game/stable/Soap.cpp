/*
 * Each frame lays one blob where the ray hits something that is not foam, and counts it.
 */
#include "game/stable/Soap.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game {

void Soap::OnFrame() {
  auto found = FollowAndCast();
  if (!found || !found->collider) return;
  if (found->collider->sceneObject().tag() == kFoamTag) return;
  if (!soapParticle) return;
  engine::World::Current().Instantiate(soapParticle, found->point, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  IncrementValue();
}

}  // namespace Game
