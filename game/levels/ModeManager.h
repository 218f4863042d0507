#pragma once
// The game modes and the component that remembers which one the player picked.

#include <cstdint>

#include "engine/scene/Component.h"

namespace BRIXTOOLS::LevelManagement {

enum class ModeType : std::int32_t { Story = 0, Endless = 1 };

class ModeManager : public engine::Component {
 public:
  ModeType currentMode = ModeType::Story;

  virtual void SetCurrentMode(ModeType modeType) { currentMode = modeType; }
};

}  // namespace BRIXTOOLS::LevelManagement
