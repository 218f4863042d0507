/*
 * Joins a button's click to the ad manager's rewarded video, and the earned reward back to the
 * callback list. Availability is read once per enabling, while Show looks the manager up afresh.
 */
#include "game/ads/RewardedAdButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

namespace Game::Ads {

void RewardedAdButton::OnCreated() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &RewardedAdButton::Show);
}

void RewardedAdButton::OnEnabled() {
  auto* button = sceneObject().GetComponentInChildren<engine::Button>(true);
  if (!button) return;
  AdManager* manager = QuietInstance<AdManager>();
  button->interactable = manager && manager->IsRewardedAdAvailable();
}

void RewardedAdButton::Show() {
  AdManager* manager = QuietInstance<AdManager>();
  if (!manager) return;
  engine::Ref<RewardedAdButton> self(this);
  // The button may be gone before the video ends, so the callback checks a Ref instead of using a
  // bare this. It is set before the video is asked for, replacing any earlier one.
  manager->OnUserEarnedReward = [self] {
    if (self) self->OnRewardedAdsDisplayed();
  };
  manager->ShowRewardedAds();
}

void RewardedAdButton::OnRewardedAdsDisplayed() { onRewardedAdsDisplayed.Invoke(); }

}  // namespace Game::Ads
