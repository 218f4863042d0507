// A horse over the line does not stop dead on it: it runs on past the line and pulls up, a body
// the horses still racing keep out of, while its place and distance stay as they were at the line.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceFixture.h"
#include "game/racing/RaceManager.h"

namespace {

using race_fixture::RaceSetup;

class PastTheLineTest : public race_fixture::RaceFixture {
 protected:
  // A straight course whose last checkpoint (the line) stands at z 100; every horse has a body,
  // has passed the other checkpoints and stands where the test puts it, released.
  void Begin() {
    RaceSetup setup;
    setup.computers = 2;
    setup.lastStretch = -1.0f;  // each keeps the pace the test gives it
    MakeRace(setup);
    StepSeconds(0.3f);  // drawn and held at the stalls
    race.gameManager->isPlaying = true;
    for (Game::Horse* h : race.horses) {
      engine::AnimalController& legs = *h->animal;
      legs.bodyLength = 2.5f;
      legs.bodyWidth = 1.0f;
      legs.acceleration = 6.0f;
      h->runOnPace = 6.0f;
      for (int cp = 0; cp < 2; ++cp) race.course.checkPoints[std::size_t(cp)]->OnEnter(h);
    }
  }
  // Off the course: neither racing nor in the way.
  void Park(Game::Horse& h, float x) {
    h.sceneObject().SetPosition({x, 0, 0});
    h.EnableHorse(false);
  }
  // Galloping straight up the course at `pace`.
  void Run(Game::Horse& h, engine::Vec3 at, float pace) {
    h.sceneObject().SetPosition(at);
    h.EnableHorse(true);
    h.animal->SetInputAxis({0, 0, 1});
    h.animal->SetCustomSpeed({1.0f, pace, 90.0f, 1.0f});
  }
  static float Z(const Game::Horse& h) { return h.sceneObject().position().z; }
};

TEST_F(PastTheLineTest, AFinishedHorseRunsOnAndTheOneRacingBehindNeverRunsIntoIt) {
  Begin();
  Game::HorseAI& first = *race.computers[0];
  Game::HorseAI& second = *race.computers[1];
  Park(*race.player, -30.0f);
  Run(first, {0, 0, 96.0f}, 10.0f);
  Run(second, {0, 0, 92.5f}, 14.0f);  // faster, on its tail, in the same lane

  ASSERT_TRUE(StepUntil([&] { return first.hasFinishedRace; }, 2.0f));
  ASSERT_TRUE(first.isOverTheLine());
  float lineZ = Z(first);
  float distanceThere = first.distanceRemaining;
  int placeThere = first.position;

  float least = first.animal->Clearance(*second.animal);
  float runFrom = Z(first);
  for (int i = 0; i < 120; ++i) {
    Step();
    least = std::min(least, first.animal->Clearance(*second.animal));
  }
  EXPECT_GT(least, -0.05f) << "the horse behind ran into the finished one";
  EXPECT_TRUE(first.animal->enabled()) << "stopped dead on the line";
  EXPECT_GT(Z(first), runFrom + 8.0f) << "it runs on past the line";
  EXPECT_LT(first.animal->groundSpeed(), 10.0f) << "and eases down";
  EXPECT_GT(first.animal->groundSpeed(), 5.0f);
  EXPECT_TRUE(second.hasFinishedRace) << "the one behind still gets to the line";
  EXPECT_LT(first.timeTakenToFinishRace, second.timeTakenToFinishRace);
  EXPECT_EQ(first.distanceRemaining, distanceThere) << "its race ended at the line";
  EXPECT_EQ(first.position, placeThere);
  EXPECT_GT(Z(first), lineZ);
}

TEST_F(PastTheLineTest, ASprintEndsAtTheLineAndTheOthersSteerRoundTheFinishedHorse) {
  Begin();
  Game::HorseAI& h = *race.computers[0];
  Park(*race.player, -30.0f);
  Park(*race.computers[1], 30.0f);
  Run(h, {0, 0, 97.0f}, 10.0f);
  h.animal->SetSprint(true);
  ASSERT_TRUE(StepUntil([&] { return h.hasFinishedRace; }, 2.0f));
  EXPECT_FALSE(h.animal->isSprinting());
  ASSERT_NE(h.animalAI(), nullptr);
  EXPECT_EQ(h.animalAI()->avoidancePriority(), 0) << "it has the right of way";
  EXPECT_TRUE(race.gameManager->isPlaying) << "a computer horse does not end the race";
}

// The places of the horses still racing come from the distance the finished horse had at the
// line, not from where it has run on to.
TEST_F(PastTheLineTest, PlacesBehindAFinishedHorseStayBehindItAsItRunsOn) {
  Begin();
  Game::HorseAI& first = *race.computers[0];
  Game::HorseAI& second = *race.computers[1];
  Park(*race.player, -30.0f);
  Run(first, {-4.0f, 0, 97.0f}, 10.0f);
  Run(second, {4.0f, 0, 86.0f}, 8.0f);
  ASSERT_TRUE(StepUntil([&] { return first.hasFinishedRace; }, 2.0f));
  StepSeconds(1.0f);  // the finished one is well past the line, the other still short of it
  ASSERT_FALSE(second.hasFinishedRace);
  ASSERT_GT(Z(first) - 100.0f, 100.0f - Z(second)) << "farther past the line than the other is short of it";
  EXPECT_EQ(first.position, 1);
  EXPECT_EQ(second.position, 2);
}

TEST_F(PastTheLineTest, WithoutARunOnPaceTheHorseKeepsThePaceItCrossedAt) {
  Begin();
  Game::HorseAI& h = *race.computers[0];
  Park(*race.player, -30.0f);
  Park(*race.computers[1], 30.0f);
  Run(h, {0, 0, 97.0f}, 10.0f);
  h.runOnPace = 0.0f;
  ASSERT_TRUE(StepUntil([&] { return h.hasFinishedRace; }, 2.0f));
  StepSeconds(1.0f);
  EXPECT_NEAR(h.animal->groundSpeed(), 10.0f, 1e-3f);
}

}  // namespace
