#pragma once
// Forwards pause and control switches from level events and buttons to the race scene's core.

#include "engine/scene/Component.h"

class LevelCore : public engine::Component {
 public:
  void PauseGame(bool active);
  void EnableControls(bool active);
};
