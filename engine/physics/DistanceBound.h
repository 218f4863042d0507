#pragma once
// How near a point may be to a collider's shape, at most as near as it really is: a query that
// cannot come within reach of any collider it would test finds nothing, and need not be asked.
// Boxes, spheres and capsules are measured exactly; a triangle mesh by its box, then by two grids
// over its own xz plane of how far its triangles' shadows on that plane are at least (a fine grid
// near them, a coarse one out to a few metres). The grids are on the mesh's own frame, so moving
// the mesh keeps them; they are made the first time a point comes within the mesh's box.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DistanceBound {
 public:
  // The mesh's triangles on the shape's frame (three indices a triangle, all in range); both
  // lists must stay as they are until the next call.
  void SetMesh(const std::vector<btScalar>& vertices, const std::vector<int>& indices);
  void Clear();  // not a mesh

  // At most the distance from `point` (world) to `shape` placed at `where`. Once the answer is
  // sure to be above `enough` it may stop there and give a smaller value above it (still at most
  // the distance: callers keep it for later).
  float Below(const btCollisionShape& shape, const btTransform& where, Vec3 point, float enough) const;

 private:
  struct Grid {
    float perCell = 1.0f;  // one over the cell edge
    float cap = 0.0f, step = 0.0f;      // the largest bound kept; the bound's unit
    float x0 = 0.0f, z0 = 0.0f;     // corner of cell 0
    int nx = 0, nz = 0;
    std::vector<std::uint8_t> steps;  // bound per cell in steps (cap / 255), rounded down
    float At(float x, float z) const;
  };
  float MeshBelow(Vec3 local, float enough) const;
  void MakeGrids() const;
  void Fill(Grid& g, float cell, float cap) const;

  const std::vector<btScalar>* vertices_ = nullptr;
  const std::vector<int>* indices_ = nullptr;
  Vec3 lo_{0.0f}, hi_{0.0f};  // the mesh's box on its frame
  mutable bool made_ = false;
  mutable Grid fine_, coarse_;
};

}  // namespace engine
