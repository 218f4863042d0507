// Course length, distance to the finish, checkpoints and ranks.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/packages/locomotion/AnimalController.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceFixture.h"

namespace {

using race_fixture::RaceSetup;

class LapProgressTest : public race_fixture::RaceFixture {
 protected:
  // Past the draw and the hold at the stalls, with the race flag set but nobody released, so
  // every horse stands where the test puts it.
  void Begin(RaceSetup setup) {
    MakeRace(setup);
    StepSeconds(0.3f);
    race.gameManager->isPlaying = true;
  }
  void Place(Game::Horse& h, engine::Vec3 p) { h.sceneObject().SetPosition(p); }
  void Reach(Game::Horse& h, int checkpoint) { race.course.checkPoints[std::size_t(checkpoint)]->OnEnter(&h); }
};

TEST_F(LapProgressTest, LapIsTheSumOfLegsWithoutTheWayBack) {
  RaceSetup setup;
  setup.checkPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}};
  setup.laps = 2;
  Begin(setup);
  EXPECT_FLOAT_EQ(race.course.lapController->lapDistance, 30.0f);
  EXPECT_FLOAT_EQ(race.course.lapController->raceDistance, 60.0f);
}

TEST_F(LapProgressTest, OneCheckpointMakesAZeroLap) {
  RaceSetup setup;
  setup.checkPoints = {{0, 0, 10}};
  Begin(setup);
  EXPECT_EQ(race.course.lapController->lapDistance, 0.0f);
}

TEST_F(LapProgressTest, HorseBeforeTheStartHasRaceDistancePlusItsGap) {
  RaceSetup setup;
  setup.checkPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}};
  setup.laps = 2;
  Begin(setup);
  Place(*race.player, {0, 0, -4});
  race.player->CalculateDistance();
  EXPECT_NEAR(race.player->distanceRemaining, 64.0f, 1e-4);
  EXPECT_NEAR(race.player->distanceCovered(), 4.0f, 1e-4);  // an absolute value, never negative
}

// The stalls stand in a row across the course: a horse in a wide stall is as far from the start
// line as one in the middle, so the field is level at the gate and nobody's place flickers as
// the row moves off.
TEST_F(LapProgressTest, HorsesLevelBehindTheStartLineAreLevelWhereverTheirStall) {
  RaceSetup setup;
  setup.checkPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}};
  setup.computers = 2;
  Begin(setup);
  const float lateral[] = {-7.0f, 0.0f, 5.0f};
  for (std::size_t i = 0; i < race.horses.size(); ++i) {
    Place(*race.horses[i], {lateral[i], 0, -4});
    race.horses[i]->CalculateDistance();
    EXPECT_NEAR(race.horses[i]->distanceRemaining, 34.0f, 1e-4) << "stall " << lateral[i];
  }
  // Past the line the checkpoints count as before.
  Game::Horse& h = *race.horses[0];
  Reach(h, 0);
  Place(h, {-3, 0, 6});
  h.CalculateDistance();
  EXPECT_NEAR(h.distanceRemaining, std::sqrt(9.0f + 16.0f) + 20.0f, 1e-4);
}

TEST_F(LapProgressTest, DistanceFollowsTheTargetCheckpointAndLap) {
  RaceSetup setup;
  setup.checkPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}};
  setup.laps = 2;
  Begin(setup);
  Game::HorseAI& h = *race.computers[0];
  Reach(h, 0);
  Place(h, {0, 0, 5});
  h.CalculateDistance();
  EXPECT_NEAR(h.distanceRemaining, 5.0f + 20.0f + 30.0f, 1e-4);
  Reach(h, 1);
  Reach(h, 2);  // lap 2 heads for checkpoint 0 again
  Place(h, {0, 0, 30});
  h.CalculateDistance();
  EXPECT_EQ(h.currentLap, 2);
  EXPECT_NEAR(h.distanceRemaining, 30.0f + 30.0f, 1e-4);
}

TEST_F(LapProgressTest, ThreeLapsCountUpAndFinishAtTheLastCheckpoint) {
  RaceSetup setup;
  setup.laps = 3;
  Begin(setup);
  Game::HorseAI& h = *race.computers[0];
  std::vector<int> laps;
  for (int lap = 0; lap < 3; ++lap)
    for (int cp = 0; cp < 3; ++cp) {
      ASSERT_FALSE(h.hasFinishedRace) << "lap " << lap << " cp " << cp;
      Reach(h, cp);
      laps.push_back(h.currentLap);
    }
  EXPECT_EQ(laps, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_TRUE(h.hasFinishedRace);
  EXPECT_EQ(h.currentCheckpointIndex, 2);  // stays on the last checkpoint
  EXPECT_FALSE(h.enabled());
  EXPECT_TRUE(h.isOverTheLine());
  EXPECT_TRUE(h.keepsRank());
  EXPECT_TRUE(race.gameManager->isPlaying);  // a computer horse does not end the race
}

TEST_F(LapProgressTest, WrongOrRepeatedOrPausedArrivalsChangeNothing) {
  Begin({});
  Game::HorseAI& h = *race.computers[0];
  Reach(h, 1);  // skipped ahead
  EXPECT_EQ(h.currentCheckpointIndex, 0);
  Reach(h, 0);
  Reach(h, 0);  // the same one twice
  EXPECT_EQ(h.currentCheckpointIndex, 1);
  race.gameManager->isPlaying = false;
  Reach(h, 1);
  EXPECT_EQ(h.currentCheckpointIndex, 1);
  race.course.checkPoints[1]->OnEnter(&h.sceneObject());  // the bindable form goes the same way
  EXPECT_EQ(h.currentCheckpointIndex, 1);
  race.gameManager->isPlaying = true;
  race.course.checkPoints[1]->OnEnter(&h.sceneObject());
  EXPECT_EQ(h.currentCheckpointIndex, 2);
}

TEST_F(LapProgressTest, EqualDistancesShareTheBetterRankAndSkipTheNext) {
  RaceSetup setup;
  setup.computers = 3;
  Begin(setup);
  const float remaining[] = {10.0f, 10.0f, 20.0f, 5.0f};
  for (std::size_t i = 0; i < race.horses.size(); ++i) {
    race.horses[i]->EnableHorse(true);
    race.horses[i]->distanceRemaining = remaining[i];
  }
  for (auto* h : race.horses) h->CalculatePositionBasedOnDistance(race.raceManager->horses);
  std::vector<int> ranks;
  for (auto* h : race.horses) ranks.push_back(h->position);
  EXPECT_EQ(ranks, (std::vector<int>{2, 2, 4, 1}));
}

TEST_F(LapProgressTest, HeldHorseKeepsItsRank) {
  Begin({});
  Game::Horse& h = *race.computers[0];
  h.position = 3;
  h.EnableHorse(false);
  h.distanceRemaining = -100.0f;  // would lead the race
  h.CalculatePositionBasedOnDistance(race.raceManager->horses);
  EXPECT_EQ(h.position, 3);
}

TEST_F(LapProgressTest, NewRaceHorsesStartLastOnLapOne) {
  RaceSetup setup;
  setup.computers = 4;
  MakeRace(setup);
  for (auto* h : race.horses) {
    EXPECT_EQ(h->position, 5);
    EXPECT_EQ(h->currentLap, 1);
    EXPECT_EQ(h->currentCheckpointIndex, 0);
  }
}

TEST_F(LapProgressTest, ComputerFinishedByDistanceKeepsRunningAndRankingButStopsItsClock) {
  RaceSetup setup;
  setup.targetDistance = 30.0f;
  Begin(setup);
  Game::HorseAI& h = *race.computers[0];
  h.EnableHorse(true);  // released, standing still
  Place(h, {0, 0, 55});  // 35 covered of 80, before the last checkpoint
  Reach(h, 0);
  h.CalculateDistance();
  EXPECT_TRUE(h.hasFinishedRace);
  EXPECT_TRUE(h.enabled());
  EXPECT_TRUE(h.animal->enabled());
  float clock = h.timeTakenToFinishRace;
  StepSeconds(0.5f);
  EXPECT_EQ(h.timeTakenToFinishRace, clock);
  h.distanceRemaining = -1.0f;
  h.CalculatePositionBasedOnDistance(race.raceManager->horses);
  EXPECT_EQ(h.position, 1);
}

TEST_F(LapProgressTest, CourseWithoutCheckpointsReportsOnceAndMeasuresNothing) {
  RaceSetup setup;
  setup.checkPoints = {};
  LogCapture log;
  Begin(setup);
  race.player->CalculateDistance();
  race.player->CalculateDistance();
  EXPECT_EQ(race.player->distanceRemaining, 0.0f);
  EXPECT_EQ(log.Count("the course has no checkpoint"), 1);
}

}  // namespace

namespace {

// The longest frame the clock allows: a third of a second.
class LongFrameTest : public race_fixture::RaceFixture {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = RaceFixture::MakeOptions();
    o.fixedDt = 1.0 / 3.0;
    return o;
  }
  // The player's horse in a running race, one rival beside it.
  Game::PlayerHorse& Racing() {
    race_fixture::RaceSetup setup;
    setup.computers = 1;
    MakeRace(setup);
    Step(2);
    race.raceManager->StartRace(0);
    Step();
    return *race.player;
  }
  // Put at z, running along +z at 15 units a second: 5 units a frame.
  void RunFastFrom(Game::PlayerHorse& horse, float z) {
    horse.sceneObject().SetPosition({0, 0, z});
    horse.sceneObject().SetRotation(engine::Quat(1, 0, 0, 0));
    engine::SpeedSetting fast;
    fast.positionalSpeed = 15.0f;
    horse.animal->SetCustomSpeed(fast);
  }
};

// A sprinting horse covers 5 units in such a frame, from well before a 1-unit checkpoint to well
// past it; the checkpoint still counts.
TEST_F(LongFrameTest, OneLongFrameAcrossACheckpointStillCountsIt) {
  Game::PlayerHorse& horse = Racing();
  RunFastFrom(horse, 17.0f);  // clear of checkpoint 0 at z 20
  Step();  // placed, then a first long stride to z 22, clear beyond it
  ASSERT_EQ(horse.currentCheckpointIndex, 0);
  float before = horse.sceneObject().position().z;
  Step(2);  // the next steps see the path it ran
  EXPECT_GT(horse.sceneObject().position().z - before, 8.0f);
  EXPECT_EQ(horse.currentCheckpointIndex, 1);
}

// The line is crossed halfway through a 5-unit stride of a 1/3 s frame: the clock stops at the
// crossing, not at the end of the frame that carried the horse over it.
TEST_F(LongFrameTest, AFinishInsideALongFrameIsTimedAtTheCrossing) {
  Game::PlayerHorse& horse = Racing();
  RunFastFrom(horse, 25.0f);
  Step(2);
  const float dt = 1.0f / 3.0f;
  // Each frame measures where the last stride left the horse, before the clock takes this frame.
  float c1 = horse.distanceCovered(), m1 = horse.timeTakenToFinishRace - dt;
  Step();
  float c2 = horse.distanceCovered(), m2 = horse.timeTakenToFinishRace - dt;
  ASSERT_NEAR(c2 - c1, 5.0f, 0.01f);
  race.raceManager->targetDistance = c2 + 0.5f * (c2 - c1);
  Step(2);
  ASSERT_TRUE(horse.hasFinishedRace);
  EXPECT_NEAR(horse.timeTakenToFinishRace, m2 + 0.5f * (m2 - m1), 1e-3f);
}

// The same at the last checkpoint: the clock stops when the body (radius 0.5) first touched the
// line's 1-unit volume at z 100, though the stride that got there ended well inside it.
TEST_F(LongFrameTest, AFinishAtTheLineInsideALongFrameIsTimedAtTheTouch) {
  Game::PlayerHorse& horse = Racing();
  race.course.checkPoints[0]->OnEnter(&horse);
  race.course.checkPoints[1]->OnEnter(&horse);
  ASSERT_EQ(horse.currentCheckpointIndex, 2);
  RunFastFrom(horse, 86.0f);
  Step();  // placed; the strides from here end at 91, 96 and 101
  const float dt = 1.0f / 3.0f;
  float z = horse.sceneObject().position().z, at = horse.timeTakenToFinishRace;
  for (int i = 0; i < 4 && !horse.hasFinishedRace; ++i) Step();
  ASSERT_TRUE(horse.hasFinishedRace);
  // 15 units a second from z to the touch at 99.5 - 0.5.
  EXPECT_NEAR(horse.timeTakenToFinishRace, at + (99.0f - z) / 15.0f, 2e-3f) << "frames of " << dt << " s";
}

}  // namespace
