/*
 * Ties a collider's stay in the collision world to its enabled state, and holds the triangles a
 * mesh collider's shape is built from.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CollisionWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::~Collider() {
  // Normally gone at its disabled call already; this covers a world torn down around it.
  if (proxy_)
    if (World* w = World::TryCurrent())
      if (auto* cw = w->GetSystem<CollisionWorld>()) cw->Remove(*this, false);
}

int Collider::layer() const { return sceneObject().layer(); }

void Collider::OnEnabled() { CollisionWorld::Current().Add(*this); }

void Collider::OnDisabled() {
  if (proxy_)
    if (auto* cw = World::Current().GetSystem<CollisionWorld>()) cw->Remove(*this);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // The world compares this version, so the next sync that reaches the collider rebuilds its
  // shape; static ones normally wait for SyncTransforms.
  ++version_;
}

void MeshCollider::SetQuad(Vec2 size) {
  Vec2 h = size * 0.5f;
  // Wound so both triangles face up the local y axis.
  SetMesh({Vec3(-h.x, 0, -h.y), Vec3(h.x, 0, -h.y), Vec3(h.x, 0, h.y), Vec3(-h.x, 0, h.y)},
          {0, 2, 1, 0, 3, 2});
}

}  // namespace engine
