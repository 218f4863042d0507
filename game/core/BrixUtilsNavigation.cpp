/*
 * Measures a walk over the navigation mesh leg by leg, giving infinity for no path so that an
 * unreachable target compares farther than a reachable one.
 */
#include <limits>

#include "game/core/BrixUtils.h"

namespace BRIXTOOLS::Utils {

float BrixUtils::GetNavigationDistance(engine::Vec3 origin, engine::Vec3 target, engine::NavPath& navigationPath) {
  if (!engine::NavMesh::CalculatePath(origin, target, navigationPath))
    return std::numeric_limits<float>::infinity();
  float total = 0.0f;
  // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; a single corner has no leg and gives 0.
  for (std::size_t i = 1; i < navigationPath.corners.size(); ++i)
    total += engine::Distance(navigationPath.corners[i - 1], navigationPath.corners[i]);
  return total;
}

float BrixUtils::GetNavigationDistance(engine::Vec3 origin, engine::Vec3 target) {
  engine::NavPath path;
  return GetNavigationDistance(origin, target, path);
}

}  // namespace BRIXTOOLS::Utils
