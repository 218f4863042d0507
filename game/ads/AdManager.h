#pragma once
// The one entry point for adverts. It owns the choice of network for each kind of advert (banners
// from the mobile network only; interstitials from the mobile network, else the placement
// service's "video"; rewarded videos from the service's "rewardedVideo", else the mobile network),
// the adsEnabled setting (off: no banner or interstitial, rewarded videos still play), the flag
// telling that a full-screen advert is on screen, and the one pending reward.
//
// It lives for the whole run; the two adapters sit on its child objects.

#include <functional>

#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "game/ads/BannerAdType.h"
#include "game/core/Singleton.h"

namespace Game::Ads {

class AdmobAds;
class PlacementAds;

class AdManager : public BRIXTOOLS::Core::Singleton<AdManager> {
 public:
  using RewardDelegate = std::function<void()>;

  bool _adsEnabled = true;
  engine::Ref<PlacementAds> _placementAds;
  engine::Ref<AdmobAds> _admobAds;
  VoidEvent onIntialized;
  RewardDelegate OnUserEarnedReward;  // the one pending reward: run once, then cleared

  bool adsEnabled() const { return _adsEnabled; }
  PlacementAds* placementAds() const { return _placementAds.get(); }
  AdmobAds* admobAds() const { return _admobAds.get(); }
  bool isInitialized() const { return _isIntialized; }
  void SetInitialized(bool value) { _isIntialized = value; }
  bool isDisplayingFullScreenAd() const { return _isDisplayingFullScreenAd; }
  void SetDisplayingFullScreenAd(bool value) { _isDisplayingFullScreenAd = value; }
  int rewardsDelivered() const { return rewardsDelivered_; }

  void OnCreated() override;  // initializes the networks unless the live instance already has
  void Reset();               // finds the adapters on this object or its children

  void Initialize();
  void ShowInterstitial();
  void ShowRewardedAds();  // set OnUserEarnedReward first
  bool IsRewardedAdAvailable() const;
  void ShowBannerAd(BannerAdType adSize);
  void CustomHideBanner(BannerAdType Adtype);
  void RewardedAdDisplayed();  // delivers the pending reward
  void FullScreenAdDisplayed() { _isDisplayingFullScreenAd = true; }
  void FullScreenAdClosed() { _isDisplayingFullScreenAd = false; }

 private:
  bool _isIntialized = false;
  bool _isDisplayingFullScreenAd = false;
  int rewardsDelivered_ = 0;
};

}  // namespace Game::Ads
