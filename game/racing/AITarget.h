#pragma once
// The moving target points the horses steer toward, carried along the course by a path follower
// on the same object. Point 0 is the player's; the others are shared out to computer horses.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class WaypointFollower;
}  // namespace engine

namespace Game {

class AITarget : public engine::Component {
 public:
  engine::Ref<engine::WaypointFollower> mover;  // taken from this object when left empty
  std::vector<engine::Ref<engine::SceneObject>> targets;

  void OnCreated() override;
  void StartMove();
};

}  // namespace Game
