/*
 * Reads a two-component JSON node as a range; equal ends, such as [2, 2], pass.
 */
#include "game/racing/MinMax.h"

#include <fmt/format.h>

#include "engine/assets/Json.h"

namespace Game {

MinMax ReadMinMax(const engine::JsonNode& node) {
  engine::Vec2 v = node.AsVec2();
  if (v.x > v.y) node.Fail(fmt::format("min {} is above max {}", v.x, v.y));
  return {v.x, v.y};
}

}  // namespace Game
