#pragma once
// What a caller that asks the collision world again and again whether places near each other are
// clear (a horse's slide, frame after frame) keeps between its calls: how far each collider was
// at least from where it was last measured. A collider that has not moved nor changed since is
// still at least that far less the way the place has gone, so one that was far enough need not
// be measured again.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ClearMemo {
  struct Entry {
    std::uint32_t serial = 0;     // the collider's entry in the world; 0: none yet
    std::uint64_t placement = 0;  // how often it had been placed or reshaped when measured
    Vec3 at{0.0f};
    float below = 0.0f;  // at most its distance from `at`
  };
  std::vector<Entry> entries;  // by place in the list of colliders the query tests
};

}  // namespace engine
