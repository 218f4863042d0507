#pragma once
// The feeding scene's table of buckets and its controls around the feeding game: the scoop glides
// over the bucket the container slider points at, pours a stream while the meter rises, and the
// bucket fills with it; the arrow keys (or a click on a bucket) move the scoop, Space pours, R
// tries again after a spill. The meter shows the accepted window of the current bucket.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class ScreenRect;
}  // namespace engine
namespace Game {
class Feed;
class FeedSystem;
}  // namespace Game

namespace scenes::feed {

class FeedStation : public engine::Component {
 public:
  engine::Ref<Game::FeedSystem> feeding;
  std::vector<engine::Ref<engine::SceneObject>> buckets;  // by portion
  std::vector<engine::Ref<engine::SceneObject>> fills;    // each bucket's contents
  engine::Ref<engine::SceneObject> scoop;
  engine::Ref<engine::SceneObject> stream;
  engine::Ref<engine::SceneObject> marker;     // the ring under the current bucket
  engine::Ref<engine::ScreenRect> meterWindow;  // the green band over the meter
  engine::Ref<engine::ScreenRect> dialWindow;   // the green arc on the dial
  engine::Ref<engine::SceneObject> spillPanel;  // shown after too much was poured
  float glideSpeed = 6.0f;  // how fast the scoop follows the slider, 1/s

  Game::Feed* portionUnderScoop() const;  // the portion the container slider is nearest
  void PourDown();
  void PourUp();
  void MoveBy(int step);
  void Retry();
  void OnPortionDone();
  void OnSpill();

  void OnFrame() override;

 private:
  std::vector<bool> done_;
  bool pouring_ = false;
};

}  // namespace scenes::feed
