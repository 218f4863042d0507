#include "engine/physics/BroadphaseWalk.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// Whether the ray walk's test passes for a node: the very test it makes on each node it visits. A
// node's box holds its children's and the test is monotone in the box (the box walk's overlap
// test too), so a leaf that passes has every node above it passing: the walk gets down to it.
bool Meets(const WalkRay& ray, const btDbvtNode& node) {
  btVector3 bounds[2] = {node.volume.Mins() - ray.boxMax, node.volume.Maxs() - ray.boxMin};
  btScalar tmin = 1.f, lambdaMin = 0.f;
  return btRayAabb2(ray.from, ray.inverseDirection, ray.signs, bounds, tmin, lambdaMin, ray.length);
}

// Where the walk meets a leaf: its tree (0, the moving colliders', is walked first), then its way
// down from the root as bits, left-aligned, 0 for a node's second child and 1 for its first. The
// walk takes a node's second child before its first, so it meets leaves in the order of these.
struct Met {
  int tree;
  std::uint64_t way;
  btBroadphaseProxy* proxy;
};

bool Before(const Met& a, const Met& b) { return a.tree != b.tree ? a.tree < b.tree : a.way < b.way; }

constexpr int kDeepest = 64;  // a way down this long still fits the bits

// The candidates whose leaves pass the walk's test, in the walk's order.
template <class Test>
bool Gather(const std::vector<btBroadphaseProxy*>& candidates, std::vector<btBroadphaseProxy*>& met, Test passes) {
  met.clear();
  std::array<Met, kMostCandidates> found;
  if (candidates.size() > found.size()) return false;
  std::size_t count = 0;
  for (btBroadphaseProxy* p : candidates) {
    auto* proxy = static_cast<btDbvtProxy*>(p);
    if (!proxy || !proxy->leaf || !passes(*proxy->leaf)) continue;  // not in the trees, or not met
    const btDbvtNode* leaf = proxy->leaf;
    std::uint64_t way = 0;
    int depth = 0;
    for (const btDbvtNode* at = leaf; at->parent; at = at->parent, ++depth) {
      if (depth == kDeepest) return false;
      way = (way >> 1) | (at->parent->childs[0] == at ? std::uint64_t(1) << 63 : 0);
    }
    found[count++] = {proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0, way, p};
  }
  std::sort(found.begin(), found.begin() + std::ptrdiff_t(count), Before);
  for (std::size_t i = 0; i < count; ++i) met.push_back(found[i].proxy);
  return true;
}

}  // namespace

WalkRay::WalkRay(const btVector3& from, const btVector3& to, const btVector3& boxMin, const btVector3& boxMax)
    : from(from), boxMin(boxMin), boxMax(boxMax) {
  // As Bullet's sweep sets up its walk.
  btVector3 move = to - from;
  btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
  for (int i = 0; i < 3; ++i) {
    inverseDirection[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
    signs[i] = inverseDirection[i] < btScalar(0.0);
  }
  length = dir.dot(move);
}

bool WalkMeets(const WalkRay& ray, const std::vector<btBroadphaseProxy*>& candidates,
               std::vector<btBroadphaseProxy*>& met) {
  return Gather(candidates, met, [&](const btDbvtNode& leaf) { return Meets(ray, leaf); });
}

bool BoxMeets(const btVector3& lo, const btVector3& hi, const std::vector<btBroadphaseProxy*>& candidates,
              std::vector<btBroadphaseProxy*>& met) {
  // The walk's test of a tree box against the asked one, as the broadphase's box query makes it.
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  return Gather(candidates, met, [&](const btDbvtNode& leaf) { return Intersect(leaf.volume, box); });
}

}  // namespace engine
