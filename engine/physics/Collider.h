#pragma once
// Colliders: the shapes a scene object occupies in the collision world. A collider joins the world
// while it is active and enabled, and takes its layer from its object. Solid colliders block ray
// and sphere queries and report contacts; triggers report overlaps (enter, stay, exit).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class CollisionWorld;

// The closest thing a query met; all zero when nothing was hit.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid until the end of the frame
};

// One touch between two solid colliders, as seen from one side.
struct Contact {
  Collider* collider = nullptr;  // the other collider
  Vec3 point{0.0f};              // a touching point, world space
  Vec3 normal{0.0f};             // from the other collider towards this one
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;  // reports overlaps instead of blocking
  bool isStatic = false;   // never moves: not re-synced each step, never paired with other static ones
  Vec3 center{0.0f};       // offset from the object's origin, in its local space
  // A moving solid collider also visits the triggers its path crossed between two steps, so a
  // long frame cannot carry it through a thin trigger unseen. Jumps longer than a sweep reaches
  // (placing an object) visit nothing on the way.
  bool sweepsTriggers = true;

  virtual ColliderShape shape() const = 0;
  int layer() const;  // its object's layer
  bool inWorld() const { return proxy_ != nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class CollisionWorld;
  void* proxy_ = nullptr;  // the world's entry while it is in the world
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};  // full edge lengths before the object's scale
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the object's largest scale axis
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

// Upright capsule along the object's y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

// Static triangle mesh in the object's local space: the ground and other walkable surfaces.
class MeshCollider : public Collider {
 public:
  MeshCollider() { isStatic = true; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);  // three indices a triangle
  void SetQuad(Vec2 size);  // a flat rectangle on the local xz plane around the origin
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  std::uint64_t meshVersion() const { return version_; }
  ColliderShape shape() const override { return ColliderShape::Mesh; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
