#pragma once
// Quits the game as closing the window does, with the preference store saved first.

#include "engine/scene/Component.h"

namespace BRIXTOOLS::Utils::MiniComponents {

class ExitGame : public engine::Component {
 public:
  void Exit();
};

}  // namespace BRIXTOOLS::Utils::MiniComponents
