/*
 * Checks that menu buttons, direct sends and the tutorial panel all end as lines in one analytics
 * file. Events go to the shared AnalyticsWriter, which keeps them until a flush or the shutdown
 * puts them in analytics.jsonl in the data directory. Tests therefore flush or restart before they
 * read the file. The level number in an event's text comes from the static AnalyticsLevel, which
 * has to be set before the event is sent.
 */
#include "game/ads/AnalyticsEventCollector.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <fstream>
#include <functional>
#include <regex>

#include "engine/packages/analytics/Analytics.h"
#include "engine/scene/SceneObject.h"
#include "game/tutorial/tutorialPanelController.h"
#include "support/TestWorld.h"

namespace {

using engine::analytics::AnalyticsWriter;

class AnalyticsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // AnalyticsLevel is static, so a value left by one test would show up in the event texts of
    // the next; it is cleared before and after.
    AnalyticsEventCollector::AnalyticsLevel = 0;
    collector = &Create("Menu").AddComponent<AnalyticsEventCollector>();
  }
  void TearDown() override {
    AnalyticsEventCollector::AnalyticsLevel = 0;
    TestWorld::TearDown();
  }
  // Flushes first, because events still waiting in the writer would be missing from the file. If
  // the file does not exist the result is simply empty.
  std::vector<std::string> Lines() {
    AnalyticsWriter::Get().Flush();
    std::vector<std::string> lines;
    std::ifstream f(dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
  AnalyticsEventCollector* collector = nullptr;
};

// One button: the label of the test case, the press itself, and the complete event text it has to
// send.
struct Click {
  const char* name;
  std::function<void(AnalyticsEventCollector&)> press;
  const char* text;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const Click& c, std::ostream* os) { *os << c.name; }

class MenuEvents : public AnalyticsTest, public ::testing::WithParamInterface<Click> {};

TEST_P(MenuEvents, EachButtonSendsItsStartEvent) {
  GetParam().press(*collector);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The closing quote and brace belong to the searched text, so an event with anything extra after
  // the expected words fails.
  EXPECT_NE(lines[0].find(std::string("\"status\": \"Start\", \"event\": \"") + GetParam().text + "\"}"),
            std::string::npos)
      << lines[0];
}

// The level case expects 0 because SetUp clears AnalyticsLevel, while the mode number comes from
// the argument: 2 gives "Modeno::2". The case names are used as test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuEvents,
    ::testing::Values(Click{"RaceRide", [](auto& c) { c.ClickOnRaceRide(); }, "Going in ModeSelection"},
                      Click{"ModeTwo", [](auto& c) { c.ClickonModeBtn(2); }, "Going in LevelSelection and Modeno::2"},
                      Click{"LevelBeforeAnyChoice", [](auto& c) { c.ClickonlevelBtn(); }, "Going in GamePlay and Levelno:0"},
                      Click{"Feed", [](auto& c) { c.ClickonFeed(); }, "FeedMenu"},
                      Click{"Treat", [](auto& c) { c.ClickonTreat(); }, "TreatMenu"},
                      Click{"Paddock", [](auto& c) { c.Clickonpaddock(); }, "PaddockMenu"},
                      Click{"MockOut", [](auto& c) { c.Clickonmockout(); }, "mockoutmenu"},
                      Click{"Groom", [](auto& c) { c.Clickongroom(); }, "groommenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, LinesCarryTheUtcTimeWithMillisecondsTheStatusAndTheText) {
  AnalyticsEventCollector::AnalyticsLevel = 3;
  collector->ClickonlevelBtn();
  AnalyticsEventCollector::Send(engine::analytics::ProgressionStatus::Complete, "LevelCompleted:3");
  AnalyticsEventCollector::Send(engine::analytics::ProgressionStatus::Fail, "LevelFailed:3");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The pattern covers the whole line: exactly three digits of milliseconds, the closing Z, one of
  // the three statuses, and nothing after the brace.
  std::regex shape(R"re(^\{"time": "\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z", "status": "(Start|Complete|Fail)", "event": ".*"\}$)re");
  for (auto& l : lines) EXPECT_TRUE(std::regex_match(l, shape)) << l;
  EXPECT_NE(lines[0].find("\"event\": \"Going in GamePlay and Levelno:3\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"status\": \"Complete\", \"event\": \"LevelCompleted:3\""), std::string::npos);
  EXPECT_NE(lines[2].find("\"status\": \"Fail\", \"event\": \"LevelFailed:3\""), std::string::npos);
}

TEST_F(AnalyticsTest, TheTutorialPanelsLevelEventsTakeTheSamePath) {
  // Set before the panel is added, since the panel sends its own start event, which already
  // carries the level.
  AnalyticsEventCollector::AnalyticsLevel = 4;
  auto& panel = Create("Tutorial").AddComponent<tutorialPanelController>();
  panel.LevelcomreportingAnalytics();
  panel.LevelfailreportingAnalytics();
  std::vector<std::string> lines = Lines();
  // Two calls give three lines: the first, "GamePlayStarts:4", comes from the panel's own start.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"status\": \"Start\", \"event\": \"GamePlayStarts:4\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"status\": \"Complete\", \"event\": \"LevelCompleted:4\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"status\": \"Fail\", \"event\": \"LevelFailed:4\""), std::string::npos) << lines[2];
}

TEST(AnalyticsLine, AKnownInstantAndQuotesInTheText) {
  using namespace std::chrono;
  system_clock::time_point t{milliseconds(1798142284123LL)};  // 2026-12-24T19:58:04.123Z
  // The instant is passed in, so the exact text can be compared without a world or a clock: the
  // last three digits of the count, 123, become ".123". In the raw string the backslashes are real
  // characters, so quotes in the event must come out escaped to keep the line valid JSON.
  EXPECT_EQ(engine::analytics::EventLine(t, engine::analytics::ProgressionStatus::Start, "say \"hi\""),
            R"({"time": "2026-12-24T19:58:04.123Z", "status": "Start", "event": "say \"hi\""})");
}

TEST_F(AnalyticsTest, NothingReachesTheDiskOnTheFrameAndEverythingIsWrittenAtShutdown) {
  for (int i = 0; i < 5; ++i) collector->ClickonFeed();
  // The count rises as soon as events are sent, whether or not they have been written.
  EXPECT_EQ(AnalyticsWriter::Get().eventsSent(), 5);
  Restart();  // shutdown writes what is left
  std::ifstream f(dataDir() / "analytics.jsonl");
  int n = 0;
  // Adds one for each line that holds the event, so both a lost and a doubled event change the
  // total.
  for (std::string line; std::getline(f, line);) n += line.find("FeedMenu") != std::string::npos;
  EXPECT_EQ(n, 5);
}

TEST_F(AnalyticsTest, ADeletedFileIsStartedAgain) {
  collector->ClickonFeed();
  ASSERT_EQ(Lines().size(), 1u);
  // The writer has already written to this file once. It must create it anew instead of going on
  // with the removed one, so only the second event is found.
  std::filesystem::remove(dataDir() / "analytics.jsonl");
  collector->ClickonTreat();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("TreatMenu"), std::string::npos);
}

class NoAnalytics : public AnalyticsTest {
 protected:
  engine::Options MakeOptions() override {
    // Starts from the parent's options, so the switched-off analytics are the only difference from
    // the other tests.
    engine::Options o = AnalyticsTest::MakeOptions();
    o.noAnalytics = true;
    return o;
  }
};

TEST_F(NoAnalytics, KeepsNoFile) {
  collector->ClickonFeed();
  // Shutdown is when waiting events are written, so only after it does a missing file prove that
  // none is kept.
  Restart();
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "analytics.jsonl"));
}

}  // namespace
