#pragma once
// One portion of the feeding game: where it stands in the row and how full the meter must be.

#include "engine/scene/Component.h"

namespace Game {

class Feed : public engine::Component {
 public:
  float targetValue = 0.0f;  // meter units (0..1 on the usual meter)
};

}  // namespace Game
