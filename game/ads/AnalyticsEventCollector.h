#pragma once
// The menus' progression events for analytics, each bound to a button, and the number of the
// level last chosen in the level selection, which the gameplay scene's events carry.

#include <cstdint>
#include <string>

#include "engine/packages/analytics/Analytics.h"
#include "engine/scene/Component.h"

class AnalyticsEventCollector : public engine::Component {
 public:
  static inline std::int32_t AnalyticsLevel = 0;  // for the whole run, never stored

  void ClickOnRaceRide();
  void ClickonModeBtn(int mode);
  void ClickonlevelBtn();
  void ClickonFeed();
  void ClickonTreat();
  void Clickonpaddock();
  void Clickonmockout();
  void Clickongroom();

  // The one path every progression event of the game takes.
  static void Send(engine::analytics::ProgressionStatus status, const std::string& text);
};
