#pragma once
// Sets the game's speed from a control: 0 (frozen, audio paused) to 1 (normal).

#include "engine/scene/Component.h"

namespace BRIXTOOLS::Utils::MiniComponents::Misc {

class TimeScaleChanger : public engine::Component {
 public:
  void SetTimeScale(float value);
};

}  // namespace BRIXTOOLS::Utils::MiniComponents::Misc
