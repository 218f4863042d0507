#pragma once
// Scene-wide collision queries and layers. The collision world is made on first use, so a test
// needs no set-up: add colliders, then query or step. Queries see moving colliders where they
// were at the first query of the frame (or the last fixed step or SyncTransforms call); a collider
// added this frame is seen at once, with the values set on it since.

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// Layers 0..31; a mask has bit n set for layer n.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;  // skipped by queries using the default mask
inline constexpr int kCount = 32;
}  // namespace Layers

namespace LayerMask {
constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
}  // namespace LayerMask

// Whether a query meets trigger volumes.
enum class TriggerQuery { Ignore, Hit };

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr std::uint32_t kDefaultRaycastLayers = ~LayerMask::Of(Layers::kIgnoreRaycast);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Closest hit of a ray of that length; direction need not be unit length.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                           std::uint32_t layerMask = kDefaultRaycastLayers,
                                           TriggerQuery triggers = TriggerQuery::Ignore);
  // Closest hit of a sphere swept that far; colliders it starts inside are not hit.
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              TriggerQuery triggers = TriggerQuery::Ignore);
  static void SyncTransforms();  // bring the world's copy of every collider's pose up to date now
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);  // no triggers or contacts between them
  static bool IsLayerCollisionIgnored(int a, int b);
};

}  // namespace engine
