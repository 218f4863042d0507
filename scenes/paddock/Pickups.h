#pragma once
// The paddock's chores: litter to pick up (a click on it sends it to the basket) and broken
// rails to mend (a click puts the rail back on its posts). Each chore done counts one on the
// scene's Clean.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace Game {
class Clean;
}

namespace scenes::paddock {

class Pickups : public engine::Component {
 public:
  struct Chore {
    engine::Ref<engine::SceneObject> object;  // with a collider on the chores' layer
    bool mend = false;                        // a rail to put back, not litter
    engine::Vec3 mendedPosition{0.0f};
    engine::Vec3 mendedAngles{0.0f};
    bool done = false;
  };
  std::vector<Chore> chores;
  std::uint32_t layerMask = 0;
  engine::Ref<Game::Clean> count;
  engine::Ref<engine::SceneObject> basket;
  float flySpeed = 9.0f;  // units a second to the basket

  void Do(std::size_t index);
  // Litter lying under a prop the player has put there (within `radius` of `center` on the
  // ground) is pushed out beside it, inside the area, so no chore is ever hidden.
  void ClearFrom(engine::Vec3 center, float radius, engine::Vec2 areaMin, engine::Vec2 areaMax);
  void OnFrame() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> flying_;
};

}  // namespace scenes::paddock
