#include "scenes/feed/FeedPlayer.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/stable/Feed.h"
#include "game/stable/FeedSystem.h"
#include "scenes/feed/FeedStation.h"

namespace scenes::feed {

using engine::Key;

void FeedPlayer::Play() {
  if (!feeding || !station || busy()) return;
  if (station->spillPanel && station->spillPanel->activeSelf()) {
    if (pouring_) HoldKey(Key::Space, pouring_ = false);
    TapKey(Key::R);
    return;
  }
  Game::Feed* portion = feeding->currentFeed();
  if (!portion || !feeding->feedContainerSlider) return;

  if (pouring_) {
    // The key is seen a frame late: let go a frame before the needle reaches the mark.
    float step = feeding->feedSpeed * engine::Time::deltaTime();
    if (feeding->meterValue() + 2.0f * step >= portion->targetValue) {
      HoldKey(Key::Space, pouring_ = false);
      settle_ = 0.4f;
    }
    return;
  }
  if (settle_ > 0.0f) {  // a moment to see the judgement, as a person would
    settle_ -= engine::Time::unscaledDeltaTime();
    return;
  }
  float at = feeding->feedContainerSlider->value();
  int want = feeding->currentFeedIndex;
  if (std::fabs(at - float(want)) > 0.01f) {
    TapKey(at < float(want) ? Key::Right : Key::Left);
    settle_ = 0.25f;
    return;
  }
  HoldKey(Key::Space, pouring_ = true);
}

}  // namespace scenes::feed
