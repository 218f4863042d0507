#pragma once
// A trigger volume on the course. Its place in the course is its index in the lap controller's
// list; it only counts a horse that is heading for it.

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Game {

class Horse;

class CheckPoint : public engine::Component {
 public:
  bool IsTargetCheckPoint(const Horse& horse) const;
  void OnEnter(Horse* horse);
  void OnEnter(engine::SceneObject* animalGO);  // for callbacks that pass an arriving animal

  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace Game
