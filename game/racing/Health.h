#pragma once
// Hit points of a scene object. Every hit is reported; a hit that leaves nothing also reports a
// death, and so does every later one: there is no dead state, hp just keeps falling.

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace Game {

class Health : public engine::Component {
 public:
  float hp = 0.0f;
  VoidEvent onDamage;               // every hit, a hit of 0 included
  VoidEvent onDeath;                // every hit that leaves hp at 0 or below
  engine::Vec3 targetPosOffset{0.0f};  // from the object to the point others aim at

  bool isAlive() const { return hp > 0.0f; }
  void Damage(float damage);
  engine::Vec3 GetTargetPos() const;
};

}  // namespace Game
