#include "engine/physics/CollisionWorld.h"

#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

struct CollisionWorld::Impl {
  std::vector<Collider*> colliders;
  std::uint32_t matrix[32];
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {
  for (auto& m : impl_->matrix) m = Physics::kAllLayers;
}
CollisionWorld::~CollisionWorld() = default;

CollisionWorld& CollisionWorld::Of(World& world) {
  if (auto* cw = world.GetSystem<CollisionWorld>()) return *cw;
  return world.AddSystem<CollisionWorld>();
}

std::optional<RaycastHit> CollisionWorld::Raycast(Vec3, Vec3, float, const Query&) { return std::nullopt; }
std::optional<RaycastHit> CollisionWorld::SphereCast(Vec3, float, Vec3, float, const Query&) {
  return std::nullopt;
}
void CollisionWorld::SyncTransforms() {}
void CollisionWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (collide) impl_->matrix[x] |= 1u << y;
    else impl_->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}
bool CollisionWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->matrix[a] >> b) & 1u;
}
std::size_t CollisionWorld::colliderCount() const { return impl_->colliders.size(); }
void CollisionWorld::OnFixedStep() {}
void CollisionWorld::OnShutdown() {}
void CollisionWorld::Add(Collider& c) {
  c.proxy_ = &c;
  impl_->colliders.push_back(&c);
}
void CollisionWorld::Remove(Collider& c) {
  std::erase(impl_->colliders, &c);
  c.proxy_ = nullptr;
}

}  // namespace engine
