#pragma once
// Whether two answers of a query are the same to the last bit (hit or miss, distance, point,
// normal, collider), an answer written out for a failure message, and a sweep asked with and
// without the collision world's shortcuts.

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"

namespace testing_support {

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBits(engine::Vec3 a, engine::Vec3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

inline bool SameHit(const std::optional<engine::RaycastHit>& a, const std::optional<engine::RaycastHit>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (SameBits(a->distance, b->distance) && SameBits(a->point, b->point) &&
                SameBits(a->normal, b->normal) && a->collider == b->collider);
}

inline std::string ShowHit(const std::optional<engine::RaycastHit>& h) {
  if (!h) return "miss";
  std::ostringstream s;
  s.precision(9);
  s << "hit at " << h->distance << " point (" << h->point.x << ", " << h->point.y << ", " << h->point.z
    << ") normal (" << h->normal.x << ", " << h->normal.y << ", " << h->normal.z << ")";
  return s.str();
}

// A sphere's sweep (radius above 0) or a ray (radius 0) asked twice, the shortcuts allowed and
// not: empty when both answers are the same to the bit, else the two written out. `hit` tells
// whether the full query hit.
inline std::string SweepMismatch(engine::CollisionWorld& cw, engine::Vec3 origin, float radius, engine::Vec3 dir,
                                 float length, const engine::CollisionWorld::Query& q, bool& hit) {
  auto ask = [&] {
    return radius > 0.0f ? cw.SphereCast(origin, radius, dir, length, q) : cw.Raycast(origin, dir, length, q);
  };
  cw.SetQueryCuts(true);
  auto fast = ask();
  cw.SetQueryCuts(false);
  auto full = ask();
  cw.SetQueryCuts(true);
  hit = full.has_value();
  if (SameHit(fast, full)) return "";
  std::ostringstream s;
  s.precision(17);
  s << "from (" << origin.x << ", " << origin.y << ", " << origin.z << ") radius " << radius << " length " << length
    << ": " << ShowHit(fast) << " instead of " << ShowHit(full);
  return s.str();
}

// The colliders a sphere at rest sinks into, asked twice, the shortcuts allowed and not: empty
// when both lists are the same to the bit and in the same order, else the two lengths written out
// with the first entry that differs.
inline std::string OverlapMismatch(engine::CollisionWorld& cw, engine::Vec3 center, float radius,
                                   const engine::CollisionWorld::Query& q, int& found) {
  cw.SetQueryCuts(true);
  auto fast = cw.SphereOverlaps(center, radius, q);
  cw.SetQueryCuts(false);
  auto full = cw.SphereOverlaps(center, radius, q);
  cw.SetQueryCuts(true);
  found = int(full.size());
  std::ostringstream s;
  s.precision(17);
  for (std::size_t i = 0; i < std::max(fast.size(), full.size()); ++i) {
    bool same = i < fast.size() && i < full.size() && fast[i].collider == full[i].collider &&
                SameBits(fast[i].normal, full[i].normal) && SameBits(fast[i].depth, full[i].depth);
    if (same) continue;
    s << "at (" << center.x << ", " << center.y << ", " << center.z << ") radius " << radius << ": " << fast.size()
      << " overlaps instead of " << full.size() << ", the first odd one " << i;
    return s.str();
  }
  return "";
}

}  // namespace testing_support
