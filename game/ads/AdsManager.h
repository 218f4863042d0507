#pragma once
// The older scene ads manager, driven by scene bindings only: its own banners (a 320 x 50 at the
// top, a 200 x 200 at the bottom left), interstitial and rewarded advert on the mobile network,
// and plain shows of the placement service. Its rewards go straight into the preference store:
// "coins" +50 for each finished service video, "GetReward" = "true" when the mobile network
// grants one. A service video that cannot be shown or fails shows the message panel for 5 s.

#include <memory>
#include <string>

#include "engine/packages/ads/MobileAds.h"
#include "engine/packages/ads/PlacementService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

class AdsManager : public engine::Component {
 public:
  static AdsManager* Instance();  // the live one, found in the loaded scenes at first ask

  std::unique_ptr<engine::ads::RewardedAdUnit> rewardBasedVideo;
  std::unique_ptr<engine::ads::InterstitialAdUnit> interstitial;
  std::unique_ptr<engine::ads::BannerView> bannerView;
  std::unique_ptr<engine::ads::BannerView> bannerView1;
  engine::Ref<engine::SceneObject> msg;
  bool showAdmobInsterstitial = false;
  std::string zoneId = "rewardedVideo";
  std::string rewardedVideoID;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void initAdmobBanner(const std::string& admobID);
  void initAdmobBanner1(const std::string& admobID);
  void showBanner();
  void hideBanner();
  void showBigBanner();
  void hideBigBanner();
  void initAdmobInterstitial(const std::string& interstitialID);
  void requestInterstitial();
  void ShowInterstitail();
  void HideAdmobInterstitial();
  void admobClosed();
  void RequestRewardBasedVideo(const std::string& rewardedID);
  void CreateAdReq();
  void ShowRewardBasedVideo();
  void InitPlacementadd(const std::string& placementid);
  void ShowPlacementADS();
  void showPlacement();
  void showPlacementAdmob();
  void Rewardedvideo();
  void HandleShowResult(engine::ads::ShowResult result);
  void showRewardedPlacement();
  void ShowRewardedPlacementADS();

 private:
  static inline engine::Ref<AdsManager> _instance;
  void InterstitialLoaded();
  void HandleUserEarnedReward(float amount, const std::string& type);
  void ShowMessage();
  engine::Routine MessageTimeOut();
  std::vector<std::unique_ptr<engine::ads::FullScreenAdUnit>> retired_;
};
