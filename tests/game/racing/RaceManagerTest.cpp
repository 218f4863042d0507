// The draw at the stalls, the start gauge, head starts, the sprint gauge, the finish, made-up
// times and rewards.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/ui/Graphic.h"
#include "game/racing/AITarget.h"
#include "game/racing/Barrier.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/HeadStart.h"
#include "game/racing/HorseAI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceUI.h"
#include "game/racing/Rider.h"
#include "game/racing/RaceFixture.h"
#include "support/CaseNames.h"

namespace {

using race_fixture::RaceSetup;

class RaceManagerTest : public race_fixture::RaceFixture {
 protected:
  Game::RaceManager& rm() { return *race.raceManager; }
  engine::AnimalController& playerAnimal() { return *race.player->animal; }
  // Drawn and held at the stalls.
  void Hold(RaceSetup setup = {}) {
    MakeRace(setup);
    StepSeconds(0.3f);
  }
};

TEST_F(RaceManagerTest, DrawPutsEveryHorseInItsOwnStallAndShowsTheGate) {
  RaceSetup setup;
  setup.computers = 5;
  setup.stalls = 8;
  Hold(setup);
  std::set<Game::Horse*> occupiers;
  for (auto* b : race.course.barriers)
    if (b->isOccupied()) occupiers.insert(b->occupier());
  EXPECT_EQ(occupiers.size(), 6u);
  int gate = std::stoi(race.raceUI->drawerPosition->text());
  ASSERT_GE(gate, 1);
  ASSERT_LE(gate, 8);
  EXPECT_EQ(race.course.barriers[std::size_t(gate - 1)]->occupier(), race.player);
  for (auto* b : race.course.barriers)
    if (Game::Horse* h = b->occupier()) {
      engine::Vec3 stall = b->sceneObject().position();
      engine::Vec3 at = h->sceneObject().position();
      EXPECT_FLOAT_EQ(at.x, stall.x);
      EXPECT_FLOAT_EQ(at.z, stall.z);
    }
  for (auto* h : race.horses) EXPECT_FALSE(h->animal->enabled()) << "held at the gate";
}

TEST_F(RaceManagerTest, FewerStallsThanHorsesIsReportedAndTheDrawEnds) {
  RaceSetup setup;
  setup.computers = 4;
  setup.stalls = 2;
  LogCapture log;
  Hold(setup);
  EXPECT_EQ(log.Count("5 horses but 2 starting stalls"), 1);
  for (auto* b : race.course.barriers) EXPECT_TRUE(b->isOccupied());
}

TEST_F(RaceManagerTest, ComputerHorsesWearDifferentVariants) {
  RaceSetup setup;
  setup.computers = 5;
  setup.variants = 5;
  Hold(setup);
  std::set<Game::RacerDataSO*> worn;
  for (auto* ai : race.computers) worn.insert(ai->racerData.get());
  EXPECT_EQ(worn.size(), 5u);
  EXPECT_EQ(rm().variantsUsed.size(), 5u);
}

TEST_F(RaceManagerTest, AComputerRiderInThePlayersSilksChangesIntoASpareVariant) {
  RaceSetup setup;
  setup.computers = 3;
  setup.variants = 4;  // one spare
  MakeRace(setup);
  engine::MaterialPtr red = race_fixture::Look("Red");
  race.player->customizationData[0]->riderData.skin = red;
  Game::RacerDataSO* twin = race.computers[1]->racerData.get();
  twin->riderData.skin = red;
  StepSeconds(0.3f);
  for (Game::HorseAI* c : race.computers) {
    ASSERT_TRUE(c->racerData);
    EXPECT_NE(c->racerData->riderData.skin, red) << c->racerData->riderData.name;
  }
  EXPECT_NE(race.computers[1]->racerData.get(), twin);
}

TEST_F(RaceManagerTest, TooFewVariantsRepeatALookInsteadOfDrawingForever) {
  RaceSetup setup;
  setup.computers = 4;
  setup.variants = 2;
  LogCapture log;
  Hold(setup);
  EXPECT_EQ(log.Count("more computer horses than the 2 racer variants"), 2);
  for (auto* ai : race.computers) EXPECT_NE(ai->racerData.get(), nullptr);
}

TEST_F(RaceManagerTest, HeadStartByResult) {
  struct Case {
    int result;
    float headStart;  // seconds of free sprint
    float gaugeAfter;
  };
  for (Case c : {Case{1, 3.0f, 0.6f}, Case{2, 1.5f, 0.3f}, Case{0, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.result);
    TearDown();
    SetUp();
    RaceSetup setup;
    setup.perfectHeadStartTime = 3.0f;
    setup.sprintFillTime = 10.0f;
    Hold(setup);
    int ends = 0;
    rm().onHeadStartEnd.Add([&] { ++ends; });
    rm().StartRace(c.result);
    EXPECT_EQ(rm().headStart(), c.headStart > 0.0f);
    float sprinted = 0.0f;
    while (rm().headStart() && sprinted < 10.0f) {
      Step();
      EXPECT_TRUE(!rm().headStart() || playerAnimal().isSprinting());
      if (rm().headStart()) sprinted += float(kFrameTime);
    }
    EXPECT_NEAR(sprinted, c.headStart, 2.5 * kFrameTime);
    EXPECT_EQ(ends, c.headStart > 0.0f ? 1 : 0);
    EXPECT_NEAR(rm().sprintAmount(), c.gaugeAfter, 0.01f);
    if (c.headStart > 0.0f) {
      EXPECT_FALSE(playerAnimal().isSprinting());
    }
  }
}

TEST_F(RaceManagerTest, SprintDrainsThenIsCutAndForbiddenThenRefills) {
  RaceSetup setup;
  setup.sprintFillTime = 2.0f;
  setup.sprintConsumeTime = 4.0f;
  Hold(setup);
  rm().StartRace(0);
  StepSeconds(2.05f);  // an empty gauge is full after sprintFillTime
  EXPECT_FLOAT_EQ(rm().sprintAmount(), 1.0f);
  playerAnimal().SetSprint(true);
  Step();
  ASSERT_TRUE(playerAnimal().isSprinting());
  float before = rm().sprintTime();
  Step();
  EXPECT_NEAR(before - rm().sprintTime(), 4.0f * kFrameTime, 1e-4);
  // Run it down: the frame the gauge falls to 0.01 or below forbids sprinting.
  int frames = 0;
  while (rm().sprintAmount() > 0.01f && frames++ < 200) Step();
  EXPECT_FALSE(playerAnimal().sprintAllowed());
  EXPECT_FALSE(playerAnimal().isSprinting());
  playerAnimal().SetSprint(true);  // asking again while forbidden does nothing
  Step();
  EXPECT_FALSE(playerAnimal().isSprinting());
  StepSeconds(0.5f);
  EXPECT_TRUE(playerAnimal().sprintAllowed());
}

TEST_F(RaceManagerTest, PausedRaceNeitherDrainsNorRefills) {
  Hold();
  rm().StartRace(0);
  StepSeconds(1.0f);
  float gauge = rm().sprintTime();
  race.gameManager->isPlaying = false;
  StepSeconds(1.0f);
  EXPECT_EQ(rm().sprintTime(), gauge);
}

TEST_F(RaceManagerTest, StartReleasesHorsesAndSendsComputersToTheirTargets) {
  Hold();
  int starts = 0;
  rm().onRaceStart.Add([&] { ++starts; });
  rm().StartRace(0);
  EXPECT_TRUE(race.gameManager->isPlaying);
  EXPECT_EQ(starts, 1);
  for (auto* h : race.horses) EXPECT_TRUE(h->animal->enabled());
  for (auto* ai : race.computers) {
    ASSERT_NE(ai->animalAI(), nullptr);
    EXPECT_TRUE(ai->animalAI()->isMoving());
    EXPECT_NE(ai->animalAI()->target(), race.course.targets->targets[0].get());  // never the player's point
  }
  auto* playerControl = race.player->sceneObject().GetComponentInChildren<engine::AINavigationControl>(true);
  ASSERT_NE(playerControl, nullptr);
  EXPECT_FALSE(playerControl->enabled());
  EXPECT_EQ(playerControl->target(), race.course.targets->targets[0].get());
}

TEST_F(RaceManagerTest, FinishOrdersByRankAndMakesUpTimesBehindThePlayer) {
  RaceSetup setup;
  setup.computers = 5;
  Hold(setup);
  rm().StartRace(0);
  Step();
  // Ranks as the walk left them; the player is 2nd.
  const int ranks[] = {2, 4, 1, 6, 3, 5};
  const float times[] = {40.0f, 41.0f, 38.0f, 41.0f, 41.0f, 41.0f};
  for (std::size_t i = 0; i < race.horses.size(); ++i) {
    race.horses[i]->position = ranks[i];
    race.horses[i]->timeTakenToFinishRace = times[i];
  }
  race.player->hasFinishedRace = true;
  race.horses[2]->hasFinishedRace = true;  // over the line before the player
  int finished = 0;
  rm().onRaceFinished.Add([&] { ++finished; });
  rm().FinishRace();
  EXPECT_FALSE(race.gameManager->isPlaying);
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(rm().horses.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rm().horses[i]->position, int(i) + 1);
  EXPECT_EQ(rm().horses[0]->timeTakenToFinishRace, 38.0f);  // ahead: its own time
  EXPECT_EQ(rm().horses[1].get(), race.player);
  EXPECT_EQ(rm().horses[1]->timeTakenToFinishRace, 40.0f);
  for (std::size_t i = 2; i < 6; ++i) {
    float gap = rm().horses[i]->timeTakenToFinishRace - rm().horses[i - 1]->timeTakenToFinishRace;
    EXPECT_GE(gap, 2.0f);
    EXPECT_LE(gap, 6.0f);
  }
  EXPECT_FALSE(race.gameplayCore->gameplayUI->activeSelf());
  auto* control = race.player->sceneObject().GetComponentInChildren<engine::AINavigationControl>(true);
  EXPECT_TRUE(control->enabled());
  EXPECT_TRUE(control->isMoving());
}

// The leaderboard tells the truth whatever the ranks said at the finish: horses over the line by
// their times, then the player, then the rest by rank with made-up times; every place is its row.
TEST_F(RaceManagerTest, FinishListsFinishedHorsesByTimeThenThePlayerThenTheRest) {
  RaceSetup setup;
  setup.computers = 4;
  Hold(setup);
  rm().StartRace(0);
  Step();
  Game::Horse* fastWide = race.computers[0];  // crossed wide of the centre: ranked behind
  Game::Horse* slowInside = race.computers[1];
  Game::Horse* unfinishedAhead = race.computers[2];  // ranked ahead, still running
  Game::Horse* last = race.computers[3];
  fastWide->hasFinishedRace = true;
  fastWide->timeTakenToFinishRace = 76.0f;
  fastWide->position = 3;
  slowInside->hasFinishedRace = true;
  slowInside->timeTakenToFinishRace = 78.0f;
  slowInside->position = 1;
  unfinishedAhead->position = 2;
  unfinishedAhead->timeTakenToFinishRace = 78.5f;
  last->position = 5;
  race.player->position = 4;
  race.player->hasFinishedRace = true;
  race.player->timeTakenToFinishRace = 78.5f;
  rm().FinishRace();

  std::vector<Game::Horse*> order;
  for (auto& h : rm().horses) order.push_back(h.get());
  std::vector<Game::Horse*> expected{fastWide, slowInside, race.player, unfinishedAhead, last};
  EXPECT_EQ(order, expected);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->position, int(i) + 1);
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_GE(order[i]->timeTakenToFinishRace, order[i - 1]->timeTakenToFinishRace) << "row " << i + 1;
  EXPECT_GE(unfinishedAhead->timeTakenToFinishRace, 78.5f + 2.0f);  // not the player's own time
  EXPECT_EQ(rm().GetRewardData().name, "Place3");
}

// The player finishing by distance in the middle of the frame's walk: the horses after it in the
// walk are not ranked again, so the places stay the leaderboard's rows.
TEST_F(RaceManagerTest, PlacesStayTheLeaderboardRowsAfterAFinishInsideTheWalk) {
  RaceSetup setup;
  setup.computers = 3;
  setup.targetDistance = 25.0f;  // beyond the stalls' 20 units to checkpoint 0
  Hold(setup);
  rm().StartRace(0);
  Step();
  ASSERT_TRUE(race.gameManager->isPlaying);
  // The player over the distance mark, two computers ahead of it by distance and one behind;
  // the player is walked first.
  race.player->currentCheckpointIndex = 1;
  race.player->sceneObject().SetPosition({0, 0, 55});
  rm().horses = {race.player, race.computers[0], race.computers[1], race.computers[2]};
  for (Game::Horse* h : race.horses) h->position = 4;
  // Last frame's distances, which the ranks after the player's would be measured against.
  race.computers[0]->distanceRemaining = 30.0f;  // ahead of the player, not over the line
  race.computers[1]->distanceRemaining = 70.0f;
  race.computers[2]->distanceRemaining = 95.0f;
  Step();
  ASSERT_FALSE(race.gameManager->isPlaying);
  for (std::size_t i = 0; i < rm().horses.size(); ++i)
    EXPECT_EQ(rm().horses[i]->position, int(i) + 1) << "row " << i + 1;
  StepSeconds(1.0f);
  auto at = std::find_if(rm().horses.begin(), rm().horses.end(), [&](auto& h) { return h.get() == race.player; });
  EXPECT_EQ(race.player->position, int(at - rm().horses.begin()) + 1);
  EXPECT_EQ(rm().GetRewardData().name, fmt::format("Place{}", race.player->position));
}

// A horse whose finish moves another one, as a hook could.
class FinishMover : public Game::Horse {
 public:
  Game::Horse* moves = nullptr;
  engine::Vec3 to{0.0f};
  void OnRaceFinished() override {
    Game::Horse::OnRaceFinished();
    moves->sceneObject().SetPosition(to);
  }
};

// The walk measures every horse's distance before it ranks them; a finish inside the walk runs
// hooks, so the horses after it are measured again where they are then.
TEST_F(RaceManagerTest, AHorseMovedByAFinishInsideTheWalkIsMeasuredWhereItIsNow) {
  RaceSetup setup;
  setup.computers = 2;
  setup.targetDistance = 60.0f;
  Hold(setup);
  rm().StartRace(0);
  Step();
  ASSERT_TRUE(race.gameManager->isPlaying);
  auto& mover = Create("Finisher").AddComponent<FinishMover>();
  mover.currentCheckpointIndex = 2;
  mover.sceneObject().SetPosition({0, 0, 99});  // a unit short of the finish: over the mark
  mover.moves = race.computers[0];
  mover.to = {0, 0, 50};
  race.computers[0]->currentCheckpointIndex = 1;
  race.computers[0]->sceneObject().SetPosition({0, 0, 30});
  race.player->currentCheckpointIndex = 1;
  race.player->sceneObject().SetPosition({0, 0, 25});
  rm().horses = {&mover, race.computers[0], race.player};
  rm().OnFrame();
  ASSERT_TRUE(mover.hasFinishedRace);
  ASSERT_TRUE(race.gameManager->isPlaying);
  EXPECT_EQ(race.computers[0]->sceneObject().position(), mover.to);
  EXPECT_EQ(race.computers[0]->distanceRemaining, race.computers[0]->DistanceToFinishNow().value());
  EXPECT_NEAR(race.computers[0]->distanceRemaining, 50.0f, 1e-3f);
}

TEST_F(RaceManagerTest, TieForThePlayersPlaceNeverOverwritesThePlayersTime) {
  RaceSetup setup;
  setup.computers = 2;
  Hold(setup);
  rm().StartRace(0);
  Step();
  // The computer tied with the player stands before it in the list.
  rm().horses = {race.computers[0], race.player, race.computers[1]};
  race.computers[0]->position = 1;
  race.player->position = 1;
  race.computers[1]->position = 3;
  race.computers[0]->timeTakenToFinishRace = 30.0f;
  race.player->timeTakenToFinishRace = 30.5f;
  rm().FinishRace();
  EXPECT_EQ(race.player->timeTakenToFinishRace, 30.5f);
  EXPECT_GE(race.computers[1]->timeTakenToFinishRace, 32.5f);
}

TEST_F(RaceManagerTest, RewardIsThePlacesOrZeroBeforeTheFinish) {
  Hold();
  rm().StartRace(0);
  race.player->position = 2;
  EXPECT_EQ(rm().GetRewardData(), Game::RewardData("Zero Reward", 0, 0, 0, 0, 0, 0));
  race.player->hasFinishedRace = true;
  EXPECT_EQ(rm().GetRewardData().name, "Place2");
  Game::RewardData copy = rm().GetRewardData();
  copy.coins = 0;
  EXPECT_EQ(rm().rewards[1].coins, 90);
}

TEST_F(RaceManagerTest, PlaceBeyondTheRewardTableGetsTheZeroRewardAndALogLine) {
  Hold();
  rm().rewards.resize(2);
  race.player->hasFinishedRace = true;
  race.player->position = 3;
  LogCapture log;
  EXPECT_EQ(rm().GetRewardData().name, "Zero Reward");
  EXPECT_TRUE(log.Contains("no reward for place 3"));
}

TEST_F(RaceManagerTest, LevelEndDestroysHorsesAndRiders) {
  Hold();
  std::vector<engine::Ref<engine::SceneObject>> riders;
  for (auto* h : race.horses) riders.emplace_back(&h->rider->sceneObject());
  rm().SetActiveHorses(false, true);
  Step();
  for (auto& h : rm().horses) EXPECT_FALSE(h);
  for (auto& r : riders) EXPECT_FALSE(r);
}

class HeadStartTest : public race_fixture::RaceFixture {
 protected:
  Game::HeadStart& gauge() { return *race.headStart; }
  // Runs the gauge to `value` and taps.
  void TapAt(float value) {
    StepUntil([&] { return gauge().value() >= value; }, 5.0f);
    gauge().GO();
  }
};

TEST_F(HeadStartTest, TapIsJudgedByItsWindowPerfectFirst) {
  struct Case {
    float tapAt;
    int result;
  };
  // Perfect 0.6..0.7 lies inside good 0.45..0.85.
  for (Case c : {Case{0.62f, 1}, Case{0.5f, 2}, Case{0.8f, 2}, Case{0.2f, 0}}) {
    SCOPED_TRACE(c.tapAt);
    TearDown();
    SetUp();
    MakeRace();
    StepSeconds(0.3f);
    std::vector<std::string> said;
    gauge().onPerfect.Add([&] { said.push_back("perfect"); });
    gauge().onGood.Add([&] { said.push_back("good"); });
    gauge().onBad.Add([&] { said.push_back("bad"); });
    gauge().onGO.Add([&] { said.push_back("go"); });
    gauge().StartChecking();
    TapAt(c.tapAt);
    const char* judged[] = {"bad", "perfect", "good"};
    EXPECT_EQ(said, (std::vector<std::string>{judged[c.result], "go"}));
    EXPECT_TRUE(race.gameManager->isPlaying);
    EXPECT_EQ(race.raceManager->headStart(), c.result != 0);
    EXPECT_FALSE(gauge().sceneObject().activeSelf());
  }
}

TEST_F(HeadStartTest, WithoutATapTheGaugeStartsTheRaceItselfPast095) {
  MakeRace();
  StepSeconds(0.3f);
  int gos = 0;
  float at = 0.0f;
  gauge().onGO.Add([&] { ++gos; at = gauge().value(); });
  gauge().StartChecking();
  StepSeconds(3.0f);
  EXPECT_EQ(gos, 1);
  EXPECT_GT(at, 0.95f);
  EXPECT_LT(at, 0.95f + 1.5f * float(kFrameTime) / gauge().m_fillTime);
}

TEST_F(HeadStartTest, TapsBeforeTheGaugeRunsOrAfterTheStartAreIgnored) {
  MakeRace();
  StepSeconds(0.3f);
  int starts = 0;
  race.raceManager->onRaceStart.Add([&] { ++starts; });
  gauge().GO();
  EXPECT_EQ(starts, 0);
  gauge().StartChecking();
  TapAt(0.3f);
  gauge().GO();
  EXPECT_EQ(starts, 1);
}

// At 0.3 s frames the needle runs 0.12 of the gauge a frame, from 0.6 straight to 0.72 past a
// perfect window of 0.65..0.7 it is never drawn in. A tap in that frame still hits it; the
// frames either side are good.
struct LongFrameTap {
  const char* what;
  int frames;  // frames of the needle's run before the tap
  int expected;
};

void PrintTo(const LongFrameTap& c, std::ostream* os) { *os << c.what; }

class HeadStartLongFrameTest : public HeadStartTest, public ::testing::WithParamInterface<LongFrameTap> {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = HeadStartTest::MakeOptions();
    o.fixedDt = 0.3;
    return o;
  }
  int TapAfter(int frames) {
    MakeRace();
    Step();
    gauge().m_fillTime = 2.5f;
    gauge().m_perfectValue = {0.65f, 0.7f};
    gauge().m_goodValue = {0.45f, 0.85f};
    int result = -1;
    gauge().onPerfect.Add([&] { result = Game::HeadStart::kPerfect; });
    gauge().onGood.Add([&] { result = Game::HeadStart::kGood; });
    gauge().onBad.Add([&] { result = Game::HeadStart::kBad; });
    gauge().StartChecking();
    Step(frames);
    gauge().GO();
    return result;
  }
};

TEST_P(HeadStartLongFrameTest, TheTapCountsForTheFrameTheNeedleRanIn) {
  EXPECT_EQ(TapAfter(GetParam().frames), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Taps, HeadStartLongFrameTest,
                         ::testing::Values(LongFrameTap{"the frame before, 0.48 to 0.6, is good", 5, Game::HeadStart::kGood},
                                           LongFrameTap{"the frame over the window, 0.6 to 0.72, is perfect", 6,
                                                        Game::HeadStart::kPerfect},
                                           LongFrameTap{"the frame after, 0.72 to 0.84, is good", 7, Game::HeadStart::kGood}),
                         testing_support::NamedBy<&LongFrameTap::what>{});

}  // namespace
