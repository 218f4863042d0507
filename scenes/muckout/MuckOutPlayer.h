#pragma once
// The mucking-out scene's scripted player: it presses on a dirty heap, carries it across to the
// barrow with the button held and lets go there; then it carries forkfuls from the bale to each
// bare patch.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/care/CarePlayer.h"

namespace scenes::muckout {

class Shovel;

class MuckOutPlayer : public care::CarePlayer {
 public:
  engine::Ref<Shovel> shovel;
  float carrySeconds = 0.5f;  // how long a carry takes

 protected:
  void Play() override;

 private:
  enum class Step { Pick, Carry, Release } step_ = Step::Pick;
  engine::Vec3 from_{0.0f}, to_{0.0f};
  float t_ = 0.0f;
};

}  // namespace scenes::muckout
