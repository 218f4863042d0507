#pragma once
// The treating scene's tending: the horse's sore spots (scrapes, a stone in a hoof) are marked
// on its coat. Holding the pointer on a spot tends it: the spot's own timer counts while the
// pointer stays there and pauses when it leaves, so a spot can be finished in several goes. A
// tended spot gets its bandage and counts one on the scene's Clean.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class MeshRenderer;
class SceneObject;
class ScreenRect;
}  // namespace engine
namespace Game {
class Clean;
}
namespace BRIXTOOLS::Gameplay::EventSystem {
class TimedEvent;
}

namespace scenes::treat {

class TendSpots : public engine::Component {
 public:
  struct Spot {
    engine::Ref<engine::SceneObject> object;  // with a collider on the spots' layer
    engine::Ref<BRIXTOOLS::Gameplay::EventSystem::TimedEvent> timer;
    engine::Ref<engine::MeshRenderer> look;
    bool tended = false;
  };
  std::vector<Spot> spots;
  std::uint32_t layerMask = 0;
  engine::Ref<Game::Clean> count;
  engine::Ref<engine::ScreenRect> ring;   // the hold's progress, drawn round the pointer
  engine::Ref<engine::Image> ringFill;

  void Tend(std::size_t index);  // bound to a spot's timer running out
  const Spot* hovered() const;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  int hovered_ = -1;
};

}  // namespace scenes::treat
