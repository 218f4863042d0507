#pragma once
// The feeding scene's scripted player: arrow keys until the scoop is over the glowing bucket, then
// it holds Space and lets go when the needle reaches the bucket's mark, as a person watching the
// dial does. After a spill it presses R.

#include "engine/scene/Ref.h"
#include "scenes/care/CarePlayer.h"

namespace Game {
class FeedSystem;
}

namespace scenes::feed {

class FeedStation;

class FeedPlayer : public care::CarePlayer {
 public:
  engine::Ref<Game::FeedSystem> feeding;
  engine::Ref<FeedStation> station;
  engine::Ref<engine::Button> pourButton;

 protected:
  void Play() override;

 private:
  bool pouring_ = false;
  float settle_ = 0.0f;
};

}  // namespace scenes::feed
