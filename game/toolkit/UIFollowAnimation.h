#pragma once
// A screen element that chases a target at a capped speed in real time, for effects such as a
// coin flying to the coin counter. Positions are screen pixels: the follower's rectangle centre,
// and the target's rectangle centre (or its world x and y when it has no rectangle). It keeps
// moving while enabled; reaching the target does not stop it, and onTargetReached runs on every
// frame it is within 0.1 of the target.

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ScreenRect;
class SceneObject;
}  // namespace engine

namespace Game {

class UIFollowAnimation : public engine::Component {
 public:
  float maxSpeed = 1.0f;  // screen pixels per real second
  engine::Ref<engine::ScreenRect> follower;
  engine::Ref<engine::SceneObject> target;
  VoidEvent onTargetReached;
  engine::Vec2 originalPosition{0.0f};

  void ResetPosition();

  void OnCreated() override;
  void OnFrame() override;

  static engine::Vec2 ScreenPosition(const engine::SceneObject& o);

 private:
  void MoveBy(engine::Vec2 screenDelta);
};

}  // namespace Game
