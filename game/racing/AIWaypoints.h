#pragma once
// A waypoint list held as scene data; nothing reads it.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace Game {

class AIWaypoints : public engine::Component {
 public:
  float stoppingDistance = 0.0f;
  std::vector<engine::Ref<engine::SceneObject>> wayPoints;
};

}  // namespace Game
