/*
 * Checks the feeding game, in which holding a portion raises a meter and releasing it judges the
 * level against that portion's target. Feeding() builds the scene and hooks the three outcome
 * events to calls, which keeps them in the order they fired. Tests either set the sliders
 * directly, for exact values, or use Pour() to hold for a length of time. A pour starts with
 * Feed() and is judged by SetNextFeed(), and both act only on the current portion, with the
 * container slider close enough for the pour to begin.
 */
#include "game/stable/FeedSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/stable/Feed.h"
#include "support/TestWorld.h"

using Game::FeedSystem;

namespace {

class FeedSystemTest : public TestWorld {
 protected:
  // A feeding of portions with these targets, wired as a scene would wire it.
  FeedSystem& Feeding(std::vector<float> targets) {
    engine::SceneObject& root = Create("Feeding");
    // Enabling is what sizes the container and sets up the first portion, so the root stays
    // inactive until the portions, references and handlers are all in place.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    meter = &root.CreateChild("Meter").AddComponent<engine::Slider>();
    container = &root.CreateChild("Container").AddComponent<engine::Slider>();
    needle = &root.CreateChild("Needle").AddComponent<engine::ScreenRect>();
    marker = &root.CreateChild("Marker").AddComponent<engine::Image>();
    feed = &root.AddComponent<FeedSystem>();
    for (std::size_t i = 0; i < targets.size(); ++i) {
      auto& portion = root.CreateChild("Portion" + std::to_string(i)).AddComponent<Game::Feed>();
      portion.targetValue = targets[i];
      feed->feeds.emplace_back(&portion);
    }
    feed->feedValueSlider = meter;
    feed->feedContainerSlider = container;
    feed->currentValue = needle;
    feed->targetValue = marker;
    feed->onCorrectAmount.Add([this] { calls.push_back("correct"); });
    feed->onWin.Add([this] { calls.push_back("win"); });
    feed->onFailed.Add([this] { calls.push_back("failed"); });
    root.SetActive(true);
    return *feed;
  }
  Game::Feed* Portion(int i) const { return feed->feeds[std::size_t(i)].get(); }
  float NeedleDegrees() const {  // -180..180
    float z = engine::QuatToEuler(needle->rotation()).z;
    // Turns the upper half of the circle into negative angles: 200 degrees becomes -160, which is
    // where the needle stands at a full meter.
    return z > 180.0f ? z - 360.0f : z;
  }
  // Holds the pour for that long, then releases.
  void Pour(float seconds) {
    feed->Feed(Portion(feed->currentFeedIndex));
    StepSeconds(seconds);
    feed->SetNextFeed(Portion(feed->currentFeedIndex));
  }

  FeedSystem* feed = nullptr;
  engine::Slider* meter = nullptr;
  engine::Slider* container = nullptr;
  engine::ScreenRect* needle = nullptr;
  engine::Image* marker = nullptr;
  // Not cleared by Feeding(), so a test that builds a second scene has to empty it first.
  std::vector<std::string> calls;
};

// Three portions give a maximum of 2, because portion i sits at container value i. The marker's
// fill is the lower edge of the window, 0.6 - 0.1 = 0.5, and the needle rests at 5 degrees rather
// than 0.
TEST_F(FeedSystemTest, EnablingSizesTheContainerAndSetsUpTheFirstPortion) {
  Feeding({0.6f, 0.4f, 0.8f});
  EXPECT_EQ(container->maxValue, 2.0f);
  EXPECT_EQ(feed->currentFeedIndex, 0);
  EXPECT_NEAR(marker->fillAmount(), 0.5f, 1e-5f);
  EXPECT_NEAR(NeedleDegrees(), 5.0f, 1e-3f);
}

struct Release {
  const char* name;
  float meter;
  const char* outcome;  // "correct", "failed" or "" (pour on)
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const Release& c, std::ostream* os) { *os << c.name; }

class FeedReleaseTest : public FeedSystemTest, public ::testing::WithParamInterface<Release> {};

TEST_P(FeedReleaseTest, AReleaseIsJudgedAgainstTheWindowAroundTheTarget) {
  const Release& r = GetParam();
  Feeding({0.6f, 0.3f});
  // Set directly instead of poured, so the edge cases do not depend on how long a frame is.
  meter->SetValue(r.meter);
  feed->SetNextFeed(Portion(0));
  // No call at all means the release was too early to judge, which the cases write as an empty
  // outcome.
  std::string outcome = calls.empty() ? "" : calls.front();
  EXPECT_EQ(outcome, r.outcome);
  if (outcome == "correct") {
    EXPECT_EQ(feed->currentFeedIndex, 1);
    EXPECT_EQ(meter->value(), 0.0f);
  } else {
    EXPECT_EQ(feed->currentFeedIndex, 0);
    EXPECT_EQ(meter->value(), r.meter);  // kept: for pouring on, or until a reset
  }
}

// A target of 0.6 accepts 0.5 to 0.7 with both edges included. Below that the player may go on
// pouring; above it the portion has failed.
INSTANTIATE_TEST_SUITE_P(TargetPointSix, FeedReleaseTest,
                         ::testing::Values(Release{"AtTheLowerEdge", 0.5f, "correct"},
                                           Release{"AtTheTarget", 0.6f, "correct"},
                                           Release{"AtTheUpperEdge", 0.7f, "correct"},
                                           Release{"JustBelow", 0.49f, ""}, Release{"Empty", 0.0f, ""},
                                           Release{"JustAbove", 0.71f, "failed"}, Release{"Full", 1.0f, "failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first 0.4 seconds bring the meter to about 0.3. The short release keeps that level, so
// another 0.4 seconds reach about 0.6, the target.
TEST_F(FeedSystemTest, AShortPourIsContinuedFromWhereItStopped) {
  Feeding({0.6f, 0.3f});
  Pour(0.4f);
  EXPECT_TRUE(calls.empty());
  float first = meter->value();
  EXPECT_NEAR(first, 0.3f, 0.02f);
  Pour(0.4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"correct"}));
}

// The meter rises by 0.75 a second, so 0.8 seconds give 0.6, inside the window, and 0.98 seconds
// give 0.735, above its upper edge of 0.7.
TEST_F(FeedSystemTest, AtDefaultSpeedTheWindowOfPointSixIsReachedBetweenTwoThirdsAndNineTenthsOfASecond) {
  Feeding({0.6f});
  Pour(0.62f);
  EXPECT_TRUE(calls.empty());  // 0.465: not enough yet
  // Without this the meter would keep its 0.465, and the next 0.8 seconds would run past the
  // window.
  feed->ResetFeed();
  Pour(0.8f);
  EXPECT_EQ(calls, (std::vector<std::string>{"correct", "win"}));  // one portion: then the win
  Feeding({0.6f});
  calls.clear();
  Pour(0.98f);
  EXPECT_EQ(calls, (std::vector<std::string>{"failed"}));
}

// The offset is measured in container slider units, where neighbouring portions are 1 apart.
struct Reach {
  const char* name;
  float offset;
  bool pours;
};

void PrintTo(const Reach& c, std::ostream* os) { *os << c.name; }

class FeedReachTest : public FeedSystemTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(FeedReachTest, PouringNeedsTheContainerWithinAQuarterOfThePortion) {
  Feeding({0.6f, 0.3f, 0.5f});
  // The middle one of three portions leaves the container room to miss on either side.
  feed->SetCurrentFeedIndex(1);
  container->SetValue(1.0f + GetParam().offset);
  feed->Feed(Portion(1));
  EXPECT_EQ(feed->isFeeding, GetParam().pours);
  // At an offset of 0.25 the container stands at 1.25, pours and is pulled to 1.0. At 0.26 it
  // stays at 1.26 and nothing starts.
  EXPECT_EQ(container->value(), GetParam().pours ? 1.0f : 1.0f + GetParam().offset);  // snapped when pouring
}

INSTANTIATE_TEST_SUITE_P(Offsets, FeedReachTest,
                         ::testing::Values(Reach{"Over", 0.0f, true}, Reach{"QuarterRight", 0.25f, true},
                                           Reach{"QuarterLeft", -0.25f, true}, Reach{"TooFarRight", 0.26f, false},
                                           Reach{"TooFarLeft", -0.26f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedSystemTest, PressingAPortionThatIsNotTheCurrentOneDoesNothing) {
  Feeding({0.6f, 0.3f});
  // The container stands right at portion 1, and the meter is later set to that portion's own
  // target, so only the current index, still 0, can be the reason for refusing both calls.
  container->SetValue(1.0f);
  feed->Feed(Portion(1));
  EXPECT_FALSE(feed->isFeeding);
  meter->SetValue(0.3f);
  feed->SetNextFeed(Portion(1));
  EXPECT_TRUE(calls.empty());
}

TEST_F(FeedSystemTest, TheNeedleSweepsToMinus160AtAFullMeterAndPouringPastTheTopKeepsItFull) {
  Feeding({0.6f});
  feed->Feed(Portion(0));
  StepSeconds(0.5f);
  EXPECT_NEAR(NeedleDegrees(), -160.0f * meter->value(), 0.5f);
  // Together with the first half second this would pour 1.875, so the meter has to stop at 1.
  StepSeconds(2.0f);
  EXPECT_EQ(meter->value(), 1.0f);
  EXPECT_NEAR(NeedleDegrees(), -160.0f, 0.5f);
}

// The lower edge would be 0.05 - 0.1, below zero, so the fill has to be held at 0.
TEST_F(FeedSystemTest, ATargetBelowATenthGivesAMarkerWithNoFill) {
  Feeding({0.05f});
  EXPECT_EQ(marker->fillAmount(), 0.0f);
}

TEST_F(FeedSystemTest, AResetAfterAFailureStartsAgainFromTheFirstPortion) {
  Feeding({0.3f, 0.6f});
  meter->SetValue(0.3f);
  feed->SetNextFeed(Portion(0));
  // Releasing at exactly 0.3 moved the game on to portion 1. The container is moved there too, so
  // that its return to 0 after the reset can be seen.
  container->SetValue(1.0f);
  meter->SetValue(0.9f);
  feed->SetNextFeed(Portion(1));
  EXPECT_EQ(calls.back(), "failed");
  feed->ResetFeed();
  EXPECT_EQ(feed->currentFeedIndex, 0);
  EXPECT_EQ(container->value(), 0.0f);
  EXPECT_EQ(meter->value(), 0.0f);
}

}  // namespace
