#pragma once
// Switches the race scene's scenery on when it is created.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace Game {

class Gameplayenvcontroller : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> env;

  void OnCreated() override;
};

}  // namespace Game
