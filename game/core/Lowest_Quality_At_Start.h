#pragma once
// Gives each quality level its model-detail limit (the finer the level, the finer the models it
// may draw) and leaves the game at the lowest level: for slow machines.

#include "engine/scene/Component.h"

class Lowest_Quality_At_Start : public engine::Component {
 public:
  void OnEnabled() override;
};
