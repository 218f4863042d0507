#pragma once
// A ray against a small triangle mesh (the flat ground of a course is two triangles), answered
// as Bullet's own ray test answers it, without its tree walk and the callbacks round it: Bullet's
// triangle test, worked the same way, on every triangle in the order the tree keeps its leaves,
// from the very ray Bullet would put on the mesh's frame. The walk only hands on a triangle when the ray meets
// the triangle's box in the tree, so a hit is given only when it lies well inside that box (the
// walk surely met it); a hit near the box's edge is left for Bullet to answer.

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace engine {

class MeshRay {
 public:
  static constexpr std::size_t kMostTriangles = 16;  // larger meshes are left to Bullet's walk

  // The mesh's triangles on the shape's frame, as Bullet was handed them (three indices a
  // triangle); false, and nothing kept, for a mesh too large or a tree not of the expected kind.
  bool Set(btBvhTriangleMeshShape& shape, const std::vector<btScalar>& vertices, const std::vector<int>& indices);
  void Clear() { order_.clear(); }
  bool ready() const { return !order_.empty(); }

  enum class Answer { Missed, Hit, Unsure };
  struct Hit {
    btScalar fraction = 1.0f;  // along the ray, as Bullet reports it
    btVector3 normalLocal{0.0f, 0.0f, 0.0f};  // on the mesh's frame, not unit, facing the ray's start
    int triangle = -1;
  };
  // The closest triangle a ray (world) meets nearer than `closest` (a fraction of the ray) on the
  // mesh placed at `where`. Unsure: ask Bullet.
  Answer Cast(const btTransform& where, const btVector3& from, const btVector3& to, btScalar closest,
              Hit& hit) const;

 private:
  struct Leaf {
    btVector3 corners[3];
    btVector3 lo, hi;  // the triangle's box in the tree, as the walk reads it
    int triangle = 0;
  };
  std::vector<Leaf> order_;  // in the tree's leaf order
};

}  // namespace engine
