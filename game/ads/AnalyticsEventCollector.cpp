/*
 * Reports menu clicks to the analytics library as progression events. Each click handler prepares
 * a text and passes it to Send, the one place that calls the library. The handlers use the Start
 * status, so the text alone tells one click from another.
 */
#include "game/ads/AnalyticsEventCollector.h"

#include <fmt/format.h>

using engine::analytics::ProgressionStatus;

void AnalyticsEventCollector::Send(ProgressionStatus status, const std::string& text) {
  engine::analytics::Analytics::NewProgressionEvent(status, text);
}

void AnalyticsEventCollector::ClickOnRaceRide() { Send(ProgressionStatus::Start, "Going in ModeSelection"); }

void AnalyticsEventCollector::ClickonModeBtn(int mode) {
  // Mode 2 is sent as "Going in LevelSelection and Modeno::2".
  Send(ProgressionStatus::Start, fmt::format("Going in LevelSelection and Modeno::{}", mode));
}

void AnalyticsEventCollector::ClickonlevelBtn() {
  // The number comes from AnalyticsLevel, not from an argument, so it has to be set before the
  // click is reported.
  Send(ProgressionStatus::Start, fmt::format("Going in GamePlay and Levelno:{}", AnalyticsLevel));
}

void AnalyticsEventCollector::ClickonFeed() { Send(ProgressionStatus::Start, "FeedMenu"); }
void AnalyticsEventCollector::ClickonTreat() { Send(ProgressionStatus::Start, "TreatMenu"); }
void AnalyticsEventCollector::Clickonpaddock() { Send(ProgressionStatus::Start, "PaddockMenu"); }
void AnalyticsEventCollector::Clickonmockout() { Send(ProgressionStatus::Start, "mockoutmenu"); }
void AnalyticsEventCollector::Clickongroom() { Send(ProgressionStatus::Start, "groommenu"); }
