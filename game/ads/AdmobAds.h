#pragma once
// The adapter over the mobile ads network: the three banner slots (made once, hidden, at
// initialization), one interstitial and one rewarded advert, each asked for again after the last
// one closed. Its events drive the ad manager's full-screen flag and the pending reward.

#include <memory>
#include <string>
#include <vector>

#include "engine/packages/ads/MobileAds.h"
#include "engine/scene/Component.h"
#include "game/ads/IAdNetwork.h"

namespace Game::Ads {

class AdmobAds : public engine::Component, public IAdNetwork {
 public:
  std::string _bannerAdId;
  std::string _bannerAdIdGamePlay;
  std::string _bigBannerID;
  std::string _interstitialAdId;
  std::string _rewardedAdId;

  std::unique_ptr<engine::ads::BannerView> smallbanner;
  std::unique_ptr<engine::ads::BannerView> BigBanner;
  std::unique_ptr<engine::ads::BannerView> Gameplaybanner;
  std::unique_ptr<engine::ads::InterstitialAdUnit> interstitialAd;
  std::unique_ptr<engine::ads::RewardedAdUnit> rewardedAd;

  // IAdNetwork
  bool adsEnabled() const override;
  void Initialize(bool adsEnabled) override;
  void ShowBannerAd(BannerAdType Adtype) override;
  void HideBanner(BannerAdType Adtype) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd() override;

  static BannerAdPosition GetAdPosition(BannerAdPosition position);  // 1..6 kept, else Top
  static engine::ads::AdPosition ToNetworkPosition(BannerAdPosition position);
  static engine::ads::AdSize GetAdSize(BannerAdType type);

  void RequestBanner(BannerAdType Adtype, BannerAdPosition position);
  void RequestInterstitial();
  void RequestRewardedVideo();
  static engine::ads::AdRequest CreateAdRequest() { return {}; }

  void HandleOnInterstitialAdClosed();
  void HandleOnInterstitialAdDisplayed();
  void HandleRewardedAdDisplayed();
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(float amount, const std::string& type);

  void OnFrame() override;  // lets go of adverts replaced while their events ran

 private:
  std::unique_ptr<engine::ads::BannerView>* Slot(BannerAdType type);
  // Replaced adverts live until the frame after, since the handler replacing one may be running
  // inside that advert's own event.
  std::vector<std::unique_ptr<engine::ads::FullScreenAdUnit>> retired_;
  bool sdkStarted_ = false;
};

}  // namespace Game::Ads
