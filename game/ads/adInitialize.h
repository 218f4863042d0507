#pragma once
// Sets the scene ads manager up from its ad unit ids the first time a scene holding one is made,
// and offers a few operations for buttons.

#include <string>

#include "engine/scene/Component.h"

class adInitialize : public engine::Component {
 public:
  static inline bool initializeOnce = true;  // the set-up has not run yet in this run

  std::string BannerId;
  std::string BigBannerId;
  std::string InterstitialId;
  std::string placementid;
  std::string admobRewardedVideo;

  void OnCreated() override;
  void ShowNextLevel();
  void ShowInterstitial();
  void hideInterstitial();
  void requestAdmobRewarded();
  void showPlacementAD();
};
