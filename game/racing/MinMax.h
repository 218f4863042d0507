#pragma once
// A range set in the scene: both ends included when drawn from.

namespace Game {

struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
};

}  // namespace Game
