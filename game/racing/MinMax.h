#pragma once
// A range set in the scene: both ends included when drawn from.

namespace engine {
class JsonNode;
}

namespace Game {

struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
};

MinMax ReadMinMax(const engine::JsonNode& node);  // [min, max]; fails when min is above max

}  // namespace Game
