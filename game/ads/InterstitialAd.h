#pragma once
// Asks for an interstitial when its object is enabled (and, if set, when disabled), after a short
// delay of game time.

#include "engine/scene/Component.h"

namespace Game::Ads {

class InterstitialAd : public engine::Component {
 public:
  float displayDelay = 0.01f;  // game seconds
  bool showOnEnable = true;
  bool displayOnDisable = false;

  void OnEnabled() override;
  void OnDisabled() override;
  void Show();
};

}  // namespace Game::Ads
