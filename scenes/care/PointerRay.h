#pragma once
// What the pointer is over in the scene: the ray from the main camera through the pointer, cast
// against some layers. The care scenes point at spots, litter and bedding with it.

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace scenes::care {

std::optional<engine::RaycastHit> PointerHit(std::uint32_t layerMask, float reach = 100.0f);
// Where the pointer's ray meets the level ground plane at height y (nothing when it points up).
std::optional<engine::Vec3> PointerOnGround(float y);

}  // namespace scenes::care
