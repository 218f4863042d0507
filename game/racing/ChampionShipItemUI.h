#pragma once
// One entry of the championship list: clickable and without its lock while its level is
// unlocked, or, for an entry that asks for it, only once its level has been completed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::LevelManagement {
class LevelData;
}

namespace Game {

class ChampionShipItemUI : public engine::Component {
 public:
  engine::Ref<BRIXTOOLS::LevelManagement::LevelData> level;
  bool shouldBeCompleted = false;
  engine::Ref<engine::SceneObject> lockedStatusObject;

  bool Open() const;  // the flag the entry follows
  void Refresh();
  void OnEnabled() override { Refresh(); }
};

}  // namespace Game
