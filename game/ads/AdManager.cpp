/*
 * Routes advert requests to two network adapters and hands out the reward for a watched video. For
 * full-screen adverts the manager asks the preferred adapter whether it is ready and otherwise
 * turns to the other; an adapter that is missing is passed over. Initialize has to run first,
 * since it starts both. For a rewarded video the caller stores a callback, and an adapter's event
 * later comes back through RewardedAdDisplayed to run it.
 */
#include "game/ads/AdManager.h"

#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PlacementAds.h"

namespace Game::Ads {

const char* ToString(BannerAdType type) {
  switch (type) {
    case BannerAdType::Banner: return "Banner";
    case BannerAdType::BigBanner: return "BigBanner";
    case BannerAdType::GameplayBanner: return "GameplayBanner";
  }
  // Reached only by a value outside the enum, such as one cast from an int.
  return "Banner";
}

// The test reads the live instance's flag, not this object's, so a second manager created after
// the first was initialized does not start the networks again.
void AdManager::OnCreated() {
  Singleton<AdManager>::OnCreated();
  AdManager* live = Instance();
  if (live && !live->isInitialized()) Initialize();
}

void AdManager::Reset() {
  _placementAds = sceneObject().GetComponentInChildren<PlacementAds>(true);
  _admobAds = sceneObject().GetComponentInChildren<AdmobAds>(true);
}

void AdManager::Initialize() {
  // The placement service always starts: rewarded videos are wanted even with adverts off.
  if (PlacementAds* p = placementAds()) p->Initialize(false);
  if (AdmobAds* a = admobAds()) a->Initialize(adsEnabled());
  _isIntialized = true;
  onIntialized.Invoke();
}

void AdManager::ShowInterstitial() {
  AdmobAds* admob = admobAds();
  if (admob && admob->IsInterstitialAdReady()) {
    admob->ShowInterstitialAd();
  } else if (PlacementAds* p = placementAds()) {
    p->ShowInterstitialAd();
  }
}

void AdManager::ShowRewardedAds() {
  PlacementAds* p = placementAds();
  if (p && p->IsAdPlacementReady(p->_rewardedAdId)) {
    p->ShowRewardedAd();
  } else if (AdmobAds* a = admobAds()) {
    a->ShowRewardedAd();
  }
}

bool AdManager::IsRewardedAdAvailable() const {
  PlacementAds* p = placementAds();
  AdmobAds* a = admobAds();
  return (p && p->IsAdPlacementReady(p->_rewardedAdId)) || (a && a->IsRewardedAdReady());
}

void AdManager::ShowBannerAd(BannerAdType adSize) {
  if (AdmobAds* a = admobAds()) a->ShowBannerAd(adSize);
}

void AdManager::CustomHideBanner(BannerAdType Adtype) {
  if (AdmobAds* a = admobAds()) a->HideBanner(Adtype);
}

void AdManager::RewardedAdDisplayed() {
  // Cleared before it runs: a reward that asks for the next video may set a new one.
  RewardDelegate reward = std::move(OnUserEarnedReward);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. A
  // second call with no new reward then returns at the next line and counts nothing.
  OnUserEarnedReward = nullptr;
  if (!reward) return;
  ++rewardsDelivered_;
  if (auto* networks = engine::ads::AdNetworks::Find()) ++networks->figures.rewardsDelivered;
  reward();
}

}  // namespace Game::Ads
