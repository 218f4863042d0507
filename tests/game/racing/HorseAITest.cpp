// Computer horses: their variants, avoidance priorities, pace changes and last stretch.

#include <gtest/gtest.h>

#include <set>

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceFixture.h"
#include "game/racing/Rider.h"
#include "game/stable/MaterialChanger.h"

namespace {

using race_fixture::RaceSetup;

// The race is empty until MakeRace has run, so ai() may be called only after Racing or MakeRace.
class HorseAITest : public race_fixture::RaceFixture {
 protected:
  Game::HorseAI& ai() { return *race.computers[0]; }
  // Racing after a bad start (no head start), one computer horse, the rest as given.
  void Racing(RaceSetup setup = {}) {
    MakeRace(setup);
    // The horses draw their variants during this time, so it has to pass before the start.
    StepSeconds(0.3f);
    race.raceManager->StartRace(0);
  }
};

// Forty horses give enough draws to test both ends of the range and to show that the values vary.
TEST_F(HorseAITest, AvoidancePrioritiesStayWithin0To97) {
  RaceSetup setup;
  setup.computers = 40;
  setup.stalls = 41;
  MakeRace(setup);
  std::set<int> seen;
  for (auto* h : race.computers) {
    int p = h->animalAI()->avoidancePriority();
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 97);
    seen.insert(p);
  }
  EXPECT_GT(seen.size(), 10u);  // drawn, not one fixed value
}

TEST_F(HorseAITest, RiderRepaintsWithTheVariantItsHorseDrew) {
  RaceSetup setup;
  setup.computers = 3;
  MakeRace(setup);
  // Each variant gets its own skin before the draw, because riders paint when they are
  // reactivated. A rider painted from another horse's record would then show the wrong look.
  for (std::size_t i = 0; i < 3; ++i)
    race.raceManager->aiVariants[i]->riderData.skin = race_fixture::Look("RiderLook" + std::to_string(i));
  StepSeconds(0.3f);  // the draw deactivates and reactivates every rider
  for (auto* h : race.computers) {
    ASSERT_NE(h->racerData.get(), nullptr);
    // rfind with position 0 matches only at the front, so this checks that the record's name
    // begins with "Variant".
    EXPECT_EQ(h->racerData->name().rfind("Variant", 0), 0u);
    EXPECT_EQ(race_fixture::PaintedLook(*h->rider->skinMaterialChanger), h->racerData->riderData.skin);
  }
}

TEST_F(HorseAITest, FirstPaceChangeAfter4sThenEvery2To5s) {
  RaceSetup longCourse;
  // The far checkpoints keep the finish out of reach during the 20 s sampled below.
  longCourse.checkPoints = {{0, 0, 20}, {0, 0, 600}, {0, 0, 1200}};
  Racing(longCourse);
  std::vector<float> at;
  float raceTime = 0.0f;
  for (int i = 0; i < int(20.0f / kFrameTime); ++i) {
    float before = ai().timeSinceSpeedChange;
    Step();
    raceTime += float(kFrameTime);
    // The timer only drops when a pace change resets it, so a lower value after a step marks a
    // change in that frame.
    if (ai().timeSinceSpeedChange < before) at.push_back(raceTime);
  }
  ASSERT_GE(at.size(), 3u);
  EXPECT_NEAR(at[0], 4.0f, 2.5f * float(kFrameTime));
  for (std::size_t i = 1; i < at.size(); ++i) {
    // Changes are seen only at frame ends, so a measured gap can be off by about a frame; the half
    // frame more absorbs rounding.
    EXPECT_GE(at[i] - at[i - 1], 2.0f - 1.5f * float(kFrameTime));
    EXPECT_LE(at[i] - at[i - 1], 5.0f + 1.5f * float(kFrameTime));
  }
  EXPECT_TRUE(ai().animal->customSpeedMode());
}

TEST_F(HorseAITest, PaceTimerStandsStillWhileThePlayerSprints) {
  Racing();
  StepSeconds(1.0f);
  race.player->animal->SetSprint(true);
  Step();
  ASSERT_TRUE(race.player->animal->isSprinting());
  float held = ai().timeSinceSpeedChange;
  StepSeconds(0.25f);
  // Exact equality is meant: the timer must not gain even one frame during the sprint.
  EXPECT_EQ(ai().timeSinceSpeedChange, held);
  race.player->animal->SetSprint(false);
  StepSeconds(0.25f);
  EXPECT_GT(ai().timeSinceSpeedChange, held);
}

TEST_F(HorseAITest, HeadStartSprintFramesDoNotCountForThePace) {
  MakeRace({});
  StepSeconds(0.3f);
  race.raceManager->StartRace(1);  // perfect: 3 s of sprint
  StepSeconds(2.0f);
  // Two seconds into the three of sprint, the timer may hold only the few frames outside the
  // sprint.
  EXPECT_LT(ai().timeSinceSpeedChange, 0.05f);
}

TEST_F(HorseAITest, PaceIsThePlayersSpeedShiftedByTheCoursesRanges) {
  Racing();
  // Equal ends leave the random draw a single result, so the pace can be checked exactly: speed
  // 0.2 below the player's, position 1.5 above.
  race.course.lapController->minMaxSpeed = {-0.2f, -0.2f};
  race.course.lapController->minMaxPosition = {1.5f, 1.5f};
  engine::SpeedSetting player = race.player->animal->currentSpeed();
  // Just past the first pace change at 4 s, and too early for a second, which comes at least 2 s
  // later.
  StepSeconds(4.1f);
  const engine::SpeedSetting& pace = ai().animal->customSpeed();
  EXPECT_FLOAT_EQ(pace.forwardSpeed, player.forwardSpeed - 0.2f);
  EXPECT_FLOAT_EQ(pace.positionalSpeed, player.positionalSpeed + 1.5f);
  EXPECT_FLOAT_EQ(pace.turnRate, player.turnRate);  // the rest passes through
}

TEST_F(HorseAITest, LastStretchDropsCustomSpeedOnceThenPaceResumes) {
  RaceSetup setup;
  setup.lastStretch = 1000.0f;  // the whole course is the last stretch
  Racing(setup);
  // A small sprint budget, so that it runs out within the half second stepped below.
  ai().timeSprinting = 0.5f;
  // Entering the stretch takes two frames: this one sets the flag and drops the custom speed, and
  // the animal is seen sprinting after the next.
  Step();
  EXPECT_TRUE(ai().sprinting);
  EXPECT_FALSE(ai().animal->customSpeedMode());
  Step();
  EXPECT_TRUE(ai().animal->isSprinting());
  StepSeconds(0.5f);  // the budget drains at sprintConsumeTime
  EXPECT_FALSE(ai().animal->isSprinting());
  EXPECT_LE(ai().timeSprinting, 0.01f);
  StepSeconds(4.0f);
  EXPECT_TRUE(ai().animal->customSpeedMode());  // the next pace change sets a custom speed again
  // The flag stays set after the sprint has ended, which keeps the horse from entering its last
  // stretch a second time.
  EXPECT_TRUE(ai().sprinting);
}

TEST_F(HorseAITest, FarFromTheFinishTheHorseIsNotInItsLastStretch) {
  RaceSetup setup;
  setup.lastStretch = 10.0f;
  Racing(setup);
  StepSeconds(0.5f);
  EXPECT_FALSE(ai().sprinting);
}

TEST_F(HorseAITest, FinishedHorseStopsItsPaceAndClock) {
  Racing();
  StepSeconds(0.5f);
  // Set by hand, so the test need not run the whole course; both timers must then hold their exact
  // values.
  ai().hasFinishedRace = true;
  float clock = ai().timeTakenToFinishRace;
  float pace = ai().timeSinceSpeedChange;
  StepSeconds(0.5f);
  EXPECT_EQ(ai().timeTakenToFinishRace, clock);
  EXPECT_EQ(ai().timeSinceSpeedChange, pace);
}

}  // namespace
