#pragma once
// Shows one banner slot while its object is enabled: hidden at once on enable, shown after a short
// real-time delay, hidden again on disable.

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/ads/BannerAdType.h"

namespace Game::Ads {

class BannerAd : public engine::Component {
 public:
  float displayDelay = 0.01f;  // real seconds
  bool showOnEnable = true;
  bool hideOnDisable = true;
  BannerAdType Type = BannerAdType::Banner;
  engine::RoutineHandle displayRoutine;

  void OnEnabled() override;
  void OnDisabled() override;
  void Show();
  void Hide();

 private:
  engine::Routine ShowAfterDelay();
};

}  // namespace Game::Ads
