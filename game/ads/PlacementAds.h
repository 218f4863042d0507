#pragma once
// The adapter over the placement ad service: an interstitial placement ("video") and a rewarded
// one ("rewardedVideo"), kept loaded by the service itself. It listens to the service for the
// start and the end of its placements, which drive the ad manager's full-screen flag and the
// pending reward. Banners of the service are not used: only the mobile network serves banners.

#include <string>

#include "engine/packages/ads/PlacementService.h"
#include "engine/scene/Component.h"
#include "game/ads/IAdNetwork.h"

namespace Game::Ads {

// The service's own banner positions.
enum class PlacementBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class PlacementAds : public engine::Component, public IAdNetwork, public engine::ads::PlacementListener {
 public:
  std::string _gameID = "123456";
  std::string _bannerAdId = "banner";
  std::string _interstitialAdId = "video";
  std::string _rewardedAdId = "rewardedVideo";
  bool _testMode = true;

  void OnCreated() override;    // starts listening to the service
  void OnDestroyed() override;  // stops

  // IAdNetwork
  bool adsEnabled() const override;
  void Initialize(bool adsEnabled) override;  // the argument is not used: the service always starts
  void ShowBannerAd(BannerAdType) override {}
  void HideBanner(BannerAdType) override {}
  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd() override;

  bool IsAdPlacementReady(const std::string& placementId) const;
  static PlacementBannerPosition GetBannerPosition(BannerAdPosition position);

  // The service's listener.
  void OnPlacementReady(const std::string& placementId) override;
  void OnPlacementError(const std::string& message) override;
  void OnPlacementStarted(const std::string& placementId) override;
  void OnPlacementFinished(const std::string& placementId, engine::ads::ShowResult result) override;

 private:
  bool listening_ = false;
};

}  // namespace Game::Ads
