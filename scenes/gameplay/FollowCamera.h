#pragma once
// A camera that follows the player's horse from behind and above, easing after it so turns and
// sprints read smoothly. It keeps its place while the game clock is frozen.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace scenes {

class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 11.0f;  // behind the horse
  float height = 5.0f;     // above its feet
  float lookHeight = 1.6f; // the point looked at, above the feet
  float lookAhead = 6.0f;  // and ahead of it
  float follow = 4.0f;     // how quickly it catches up, per second

  void Snap();  // straight to its place behind the target

  void OnStarted() override { Snap(); }
  void OnLateFrame() override;

 private:
  void Place(float t);
};

}  // namespace scenes
