/*
 * Takes damage off hp unclamped before firing any event, so listeners already see the reduced
 * value.
 */
#include "game/racing/Health.h"

#include "engine/scene/SceneObject.h"

namespace Game {

void Health::Damage(float damage) {
  hp -= damage;
  onDamage.Invoke();
  if (hp <= 0.0f) onDeath.Invoke();
}

engine::Vec3 Health::GetTargetPos() const { return sceneObject().position() + targetPosOffset; }

}  // namespace Game
