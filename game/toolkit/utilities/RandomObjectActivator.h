#pragma once
// Switches one of several objects on or off, picked at random, or all of them off.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class RandomObjectActivator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;

  void EnableRandom();   // one on (it may be on already)
  void DisableRandom();  // one off
  void DisableAll();     // every one off, in order

 private:
  engine::SceneObject* Pick();  // null, logged once, when there is nothing to pick from
  bool reportedEmpty_ = false;
};
