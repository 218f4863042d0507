#pragma once
// Shows one of several panels, picked at random, each time it is enabled: a loading screen's
// tip, say.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class RandonUIPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> RandomUIPanels;
  std::int32_t randomValue = 0;  // the panel shown last

  void SetActiveRandomUIPanel();  // one more on; the others are left as they are

  void OnEnabled() override;  // every panel off, then one on

 private:
  bool reportedEmpty_ = false;
};
