#pragma once
// Rectangles of the screen in the scene tests.

#include "engine/ui/ScreenRect.h"

namespace testing_support {

// Whether two rectangles share some area (touching edges do not).
inline bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace testing_support
