#pragma once
// Which of a few colliders Bullet's broadphase walks meet, and in what order, without walking the
// trees: the walk of a ray (widened by a box, as a sweep walks it) and the walk of a box (what a
// sphere at rest may touch). A walk meets a collider exactly when its test passes for the
// collider's own box in the tree, and meets the colliders of the tree of moving ones before those
// of the tree of still ones, each tree in its own fixed order. With many colliders the walk
// would meet on other layers (a field of horses), asking the few that matter costs far less.

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace engine {

// The ray as the walk is set up for it: its start, the inverse of its direction and the signs of
// that, its length along the direction, and the box every tree box is widened by.
struct WalkRay {
  btVector3 from;
  btVector3 inverseDirection;
  unsigned int signs[3];
  btScalar length;
  btVector3 boxMin, boxMax;

  WalkRay(const btVector3& from, const btVector3& to, const btVector3& boxMin, const btVector3& boxMax);
};

// The candidates (proxies of a btDbvtBroadphase) the walk meets, in the walk's order; false, and
// `met` not to be used, for more than kMostCandidates of them or trees too deep to order this way.
constexpr std::size_t kMostCandidates = 32;
bool WalkMeets(const WalkRay& ray, const std::vector<btBroadphaseProxy*>& candidates,
               std::vector<btBroadphaseProxy*>& met);
// The same for the walk of the box from lo to hi.
bool BoxMeets(const btVector3& lo, const btVector3& hi, const std::vector<btBroadphaseProxy*>& candidates,
              std::vector<btBroadphaseProxy*>& met);

}  // namespace engine
