#include "engine/physics/MeshRay.h"

#include <cmath>

namespace engine {
namespace {

// Bullet's ray test of one triangle (its triangle ray callback with no flags set), the same
// operations in the same order on the same header arithmetic, so the same fraction and normal to
// the bit, without a call into the library for each triangle. True when the ray meets the
// triangle nearer than `closest`, which it then lowers to the hit's fraction.
bool MeetTriangle(const btVector3* corner, const btVector3& from, const btVector3& to, btScalar& closest,
                  btVector3& normal) {
  const btVector3& vert0 = corner[0];
  const btVector3& vert1 = corner[1];
  const btVector3& vert2 = corner[2];
  btVector3 v10 = vert1 - vert0;
  btVector3 v20 = vert2 - vert0;
  btVector3 triangleNormal = v10.cross(v20);
  const btScalar dist = vert0.dot(triangleNormal);
  btScalar distA = triangleNormal.dot(from);
  distA -= dist;
  btScalar distB = triangleNormal.dot(to);
  distB -= dist;
  if (distA * distB >= btScalar(0.0)) return false;  // both ends on one side
  const btScalar projLength = distA - distB;
  const btScalar distance = distA / projLength;
  if (!(distance < closest)) return false;
  // Inside the triangle, give or take a tolerance scaled to its size (a ray down an edge hits).
  btScalar edgeTolerance = triangleNormal.length2();
  edgeTolerance *= btScalar(-0.0001);
  btVector3 point;
  point.setInterpolate3(from, to, distance);
  btVector3 v0p = vert0 - point;
  btVector3 v1p = vert1 - point;
  btVector3 cp0 = v0p.cross(v1p);
  if (!(cp0.dot(triangleNormal) >= edgeTolerance)) return false;
  btVector3 v2p = vert2 - point;
  btVector3 cp1 = v1p.cross(v2p);
  if (!(cp1.dot(triangleNormal) >= edgeTolerance)) return false;
  btVector3 cp2 = v2p.cross(v0p);
  if (!(cp2.dot(triangleNormal) >= edgeTolerance)) return false;
  triangleNormal.normalize();
  normal = distA <= btScalar(0.0) ? -triangleNormal : triangleNormal;  // facing the ray's start
  closest = distance;
  return true;
}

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
  const Leaf* won = nullptr;
  for (const Leaf& leaf : order_)
    if (MeetTriangle(leaf.corners, a, b, closest, hit.normalLocal)) won = &leaf;
  if (!won) return Answer::Missed;  // none met nearer, so none the walk hands on either
  hit.fraction = closest;
  hit.triangle = won->triangle;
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
