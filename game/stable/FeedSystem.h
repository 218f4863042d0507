#pragma once
// The feeding game. The portions are served in order: the player moves the container over the
// current portion (the container slider, one whole value a portion), then holds to pour. The meter
// rises at feedSpeed a second and the dial's needle sweeps from 0 to -160 degrees. On release the
// amount is judged against the portion's target: below the window the player may pour on, within
// 0.1 of the target the next portion comes up (or the feeding is won), above it the feeding fails
// until ResetFeed. Nothing here changes a stat: the scene binds the outcomes.

#include <cstdint>
#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class ScreenRect;
class Slider;
class TimelinePlayer;
}  // namespace engine

namespace Game {

class Feed;

class FeedSystem : public engine::Component {
 public:
  static constexpr float kWindow = 0.1f;           // either side of a portion's target
  static constexpr float kContainerReach = 0.25f;  // how near the container must be to pour
  static constexpr float kNeedleRest = 5.0f;       // degrees, before pouring
  static constexpr float kNeedleFull = -160.0f;    // degrees at a full meter

  std::vector<engine::Ref<Game::Feed>> feeds;  // in serving order; at least one
  engine::Ref<engine::Slider> feedValueSlider;
  engine::Ref<engine::Slider> feedContainerSlider;
  float feedSpeed = 0.75f;                   // meter units a second while pouring
  engine::Ref<engine::ScreenRect> currentValue;  // the dial's needle
  engine::Ref<engine::Image> targetValue;        // the target marker, filled to target - 0.1
  std::int32_t currentFeedIndex = 0;
  bool isFeeding = false;
  engine::Ref<engine::TimelinePlayer> feedAnim;
  VoidEvent onFailed;
  VoidEvent onWin;
  VoidEvent onCorrectAmount;  // every portion judged right, the last included

  void OnEnabled() override;
  void OnFrame() override;

  void SetCurrentFeedIndex(int index);
  void Feed(Game::Feed* feed);         // start pouring for that portion
  void SetNextFeed(Game::Feed* feed);  // stop pouring and judge it
  void StopFeeding();
  void ResetFeed();

  Game::Feed* currentFeed() const;  // null when the index is outside the portions
  float meterValue() const;

 private:
  void SetNeedle(float degrees);
};

}  // namespace Game
