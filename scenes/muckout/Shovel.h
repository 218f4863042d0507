#pragma once
// Mucking out by hand: drag a heap of dirty bedding onto the barrow to take it away; then drag
// forkfuls of fresh straw from the bale onto the bare patches of the floor. A drop anywhere else
// puts the heap back where it was (a forkful goes back to the bale). Each good drop counts one on
// the phase's Clean.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class SceneObject;
}
namespace Game {
class Clean;
}

namespace scenes::muckout {

class Shovel : public engine::Component {
 public:
  enum class Phase { Dirty, Fresh };

  Phase phase = Phase::Dirty;
  std::uint32_t layerMask = 0;
  std::vector<engine::Ref<engine::SceneObject>> dirtyHeaps;
  engine::Ref<engine::SceneObject> barrow;
  engine::Ref<engine::SceneObject> barrowLoad;  // grows with each heap
  engine::Ref<engine::SceneObject> bale;
  std::vector<engine::Vec3> barePatches;        // where fresh straw belongs
  engine::Template forkful;                     // a forkful of fresh straw
  engine::Template spread;                      // straw spread on a patch
  engine::Ref<Game::Clean> dirtyCount;
  engine::Ref<Game::Clean> freshCount;
  float dropReach = 1.2f;   // how near the barrow or a patch a drop must land
  float carryHeight = 0.6f;

  void OnFrame() override;
  bool carrying() const { return bool(carried_); }
  std::vector<bool> patchesDone;

 private:
  void Drop();

  engine::Ref<engine::SceneObject> carried_;
  engine::Vec3 home_{0.0f};
};

}  // namespace scenes::muckout
