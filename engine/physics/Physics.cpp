/*
 * Passes each static query or layer call straight on to the current collision world, keeping no
 * state here. The layer mask and trigger rule travel together in one filter, whose third field is
 * null for these calls.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CollisionWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerQuery triggers) {
  return CollisionWorld::Current().Raycast(origin, direction, maxDistance, {layerMask, triggers, nullptr});
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerQuery triggers) {
  return CollisionWorld::Current().SphereCast(origin, radius, direction, maxDistance,
                                              {layerMask, triggers, nullptr});
}

void Physics::SyncTransforms() { CollisionWorld::Current().SyncTransforms(); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The world records whether two layers collide, the opposite of ignoring, so the flag is turned
  // over here and back in IsLayerCollisionIgnored.
  CollisionWorld::Current().SetLayerCollision(a, b, !ignore);
}

bool Physics::IsLayerCollisionIgnored(int a, int b) { return !CollisionWorld::Current().LayersCollide(a, b); }

}  // namespace engine
