#pragma once
// What the ad manager asks of each network adapter.

#include "game/ads/BannerAdType.h"

namespace Game::Ads {

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual bool adsEnabled() const = 0;  // the ad manager's setting; adapters keep no copy
  virtual void Initialize(bool adsEnabled) = 0;
  virtual void ShowBannerAd(BannerAdType Adtype) = 0;
  virtual void HideBanner(BannerAdType Adtype) = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
};

}  // namespace Game::Ads
