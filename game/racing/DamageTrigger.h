#pragma once
// A hazard volume: every physics step, each collider inside it whose own object has a Health
// takes the damage once. The damage is per step, not per second.

#include "engine/scene/Component.h"

namespace Game {

class DamageTrigger : public engine::Component {
 public:
  float damage = 0.0f;

  void OnTriggerStaying(engine::Collider& other) override;
};

}  // namespace Game
