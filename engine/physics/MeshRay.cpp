#include "engine/physics/MeshRay.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {
namespace {

// Bullet's triangle test, keeping what it reports instead of passing it on.
struct Catch : btTriangleRaycastCallback {
  Catch(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
    hit.fraction = fraction;
    hit.normalLocal = normal;
    hit.triangle = triangle;
    return fraction;
  }
  MeshRay::Hit hit;
};

// How far inside a box, on one axis, a point must lie for the walk's box test, worked in floats
// from the same values, to meet it too: far above the rounding of those values.
btScalar Room(btScalar lo, btScalar hi, btScalar from, btScalar to) {
  return btScalar(1e-5) * (std::abs(lo) + std::abs(hi) + std::abs(from) + std::abs(to)) + btScalar(1e-5);
}

}  // namespace

bool MeshRay::Set(btBvhTriangleMeshShape& shape, const std::vector<btScalar>& vertices,
                  const std::vector<int>& indices) {
  order_.clear();
  std::size_t count = indices.size() / 3;
  btOptimizedBvh* tree = shape.getOptimizedBvh();
  if (count == 0 || count > kMostTriangles || !tree || !tree->isQuantized()) return false;
  // The corners as the walk hands them to the triangle test: each vertex times the mesh's scale.
  const btVector3& scale = shape.getMeshInterface()->getScaling();
  std::vector<bool> seen(count, false);
  const auto& nodes = tree->getQuantizedNodeArray();
  for (int i = 0; i < nodes.size() && order_.size() < count; ++i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (!node.isLeafNode()) continue;
    int t = node.getTriangleIndex();
    if (node.getPartId() != 0 || t < 0 || std::size_t(t) >= count || seen[std::size_t(t)]) {
      order_.clear();
      return false;
    }
    seen[std::size_t(t)] = true;
    Leaf& leaf = order_.emplace_back();
    leaf.triangle = t;
    for (int j = 0; j < 3; ++j) {
      const btScalar* v = &vertices[std::size_t(indices[std::size_t(t) * 3 + std::size_t(j)]) * 3];
      leaf.corners[j] = btVector3(v[0] * scale.getX(), v[1] * scale.getY(), v[2] * scale.getZ());
    }
    leaf.lo = tree->unQuantize(node.m_quantizedAabbMin);
    leaf.hi = tree->unQuantize(node.m_quantizedAabbMax);
  }
  if (order_.size() != count) order_.clear();
  return ready();
}

MeshRay::Answer MeshRay::Cast(const btTransform& where, const btVector3& from, const btVector3& to,
                              btScalar closest, Hit& hit) const {
  // The ray on the mesh's frame, worked as Bullet works it.
  btTransform toLocal = where.inverse();
  btVector3 a = toLocal * from, b = toLocal * to;
  Catch test(a, b);
  test.m_hitFraction = closest;
  const Leaf* won = nullptr;
  for (const Leaf& leaf : order_) {
    btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
    int before = test.hit.triangle;
    test.processTriangle(corners, 0, leaf.triangle);
    if (test.hit.triangle != before) won = &leaf;
  }
  if (!won) return Answer::Missed;  // none met nearer, so none the walk hands on either
  hit = test.hit;
  // Well inside the winner's box, and well inside the ray: the walk met that box.
  if (!(hit.fraction >= btScalar(1e-4) && hit.fraction <= btScalar(1.0 - 1e-4))) return Answer::Unsure;
  btVector3 p;
  p.setInterpolate3(a, b, hit.fraction);
  for (int i = 0; i < 3; ++i) {
    btScalar room = Room(won->lo[i], won->hi[i], a[i], b[i]);
    if (!(p[i] >= won->lo[i] + room && p[i] <= won->hi[i] - room)) return Answer::Unsure;
  }
  return Answer::Hit;
}

}  // namespace engine
