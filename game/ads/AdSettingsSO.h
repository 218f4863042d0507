#pragma once
// How the game's adverts are set up, as content: whether adverts are on, the ad unit ids of the
// mobile network, the placement service's game id, placements and test mode, how each network
// behaves (latency and fill), how full-screen adverts play, and the ids of the scene ads manager.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/packages/ads/AdTypes.h"

namespace Game::Ads {

class AdSettingsSO : public engine::DataAsset {
 public:
  bool adsEnabled = true;
  struct MobileAds {
    std::string bannerAdId, bannerAdIdGamePlay, bigBannerId, interstitialAdId, rewardedAdId;
    engine::ads::NetworkBehaviour behaviour;
  } mobileAds;
  struct PlacementAds {
    std::string gameId = "123456";
    std::string bannerPlacement = "banner";
    std::string interstitialPlacement = "video";
    std::string rewardedPlacement = "rewardedVideo";
    bool testMode = true;
    engine::ads::NetworkBehaviour behaviour;
  } placementAds;
  engine::ads::FullScreenBehaviour fullScreen;
  struct SceneAds {
    std::string bannerId, bigBannerId, interstitialId, placementId, rewardedId;
  } sceneAds;

  void Read(const engine::JsonNode& node) override;
};

}  // namespace Game::Ads
