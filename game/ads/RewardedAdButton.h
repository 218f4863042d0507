#pragma once
// A button that plays a rewarded video; its callback list is the reward, run once when the
// network says the video was watched to the end. The button can be pressed only when a video is
// ready as it is enabled.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace Game::Ads {

class RewardedAdButton : public engine::Component {
 public:
  VoidEvent onRewardedAdsDisplayed;

  void OnCreated() override;  // the button's click plays the video
  void OnEnabled() override;
  void Show();
  void OnRewardedAdsDisplayed();
};

}  // namespace Game::Ads
