// The race's ranks: the counting tree of the race manager's walk against the rule it stands for
// (each horse in list order takes its new distance, then counts the others strictly closer to the
// finish, holding this frame's distances before it in the list and last frame's after it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/packages/locomotion/AnimalController.h"
#include "game/core/GameManager.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceFixture.h"
#include "game/racing/RankWalk.h"

namespace {

using engine::Vec3;

// ---- The tree alone, on made-up walks ----------------------------------------------------------

struct WalkCase {
  const char* name;
  int horses;
  int values;        // distances are drawn from this many values, so ties are common
  double foreseen;   // share of horses whose new distance was told beforehand
  double nan;        // share of NaN distances
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class RankWalkTreeTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RankWalkTreeTest, RanksEqualTheCountingRuleOnRandomWalks) {
  const WalkCase c = GetParam();
  std::mt19937 rng(1234u + unsigned(c.horses));
  std::uniform_int_distribution<int> value(0, c.values - 1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto draw = [&] {
    if (unit(rng) < c.nan) return std::numeric_limits<float>::quiet_NaN();
    float v = float(value(rng)) * 0.5f;
    return unit(rng) < 0.1 ? -v : v;  // -0 among them
  };
  Game::RankWalk walk;
  for (int round = 0; round < 40; ++round) {
    std::vector<float> held(std::size_t(c.horses)), next(held.size()), expected(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
      held[i] = draw();
      next[i] = draw();
      expected[i] = unit(rng) < c.foreseen ? next[i] : draw();
    }
    walk.Begin(held, expected);
    std::vector<float> holding = held;
    for (std::size_t i = 0; i < held.size(); ++i) {
      holding[i] = next[i];
      ASSERT_EQ(walk.Take(i, next[i]), Game::RankWalk::CountRank(holding, i)) << "round " << round << " horse " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, RankWalkTreeTest,
                         ::testing::Values(WalkCase{"OneHorse", 1, 4, 1.0, 0.0},
                                           WalkCase{"EightForeseen", 8, 6, 1.0, 0.0},
                                           WalkCase{"EightSurprises", 8, 6, 0.5, 0.0},
                                           WalkCase{"SixteenCounted", 16, 8, 0.8, 0.02},
                                           WalkCase{"SeventeenOnTheTree", 17, 8, 0.8, 0.02},
                                           WalkCase{"SixtyFourWithNaN", 64, 20, 0.9, 0.05},
                                           WalkCase{"ThousandManyTies", 1000, 30, 1.0, 0.0},
                                           WalkCase{"ThousandSpread", 1000, 100000, 0.98, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The race manager's walk on random courses and fields ----------------------------------------

struct FieldCase {
  const char* name;
  unsigned seed;
  int computers;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class RankWalkRaceTest : public race_fixture::RaceFixture, public ::testing::WithParamInterface<FieldCase> {
 protected:
  // The rule itself, worked out from the checkpoints' places without the course's kept legs.
  float ReferenceDistance(const Game::Horse& h) const {
    const auto& cps = race.course.lapController->checkPoints();
    int n = int(cps.size());
    int k = h.currentCheckpointIndex;
    engine::Vec3 at = cps[std::size_t(k)]->sceneObject().position();
    engine::Vec3 pos = h.sceneObject().position();
    float d = engine::Distance(pos, at);
    if (k == 0 && n > 1) {  // the start line: square across the first leg
      engine::Vec3 along = cps[1]->sceneObject().position() - at;
      along.y = 0.0f;
      if (float len = glm::length(along); len > 1e-4f) d = std::fabs(glm::dot(at - pos, along / len));
    }
    for (int i = k; i <= n - 2; ++i)
      d += engine::Distance(cps[std::size_t(i)]->sceneObject().position(), cps[std::size_t(i + 1)]->sceneObject().position());
    return std::fabs(std::fabs(d) + race.course.lapController->lapDistance * float(race.course.lapController->lapsCount() - h.currentLap));
  }
};

TEST_P(RankWalkRaceTest, RanksAndDistancesEqualTheRuleFrameAfterFrame) {
  const FieldCase c = GetParam();
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
  std::uniform_int_distribution<int> grid(-6, 6);
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  race_fixture::RaceSetup setup;
  setup.checkPoints.clear();
  int checkpoints = 2 + int(rng() % 9);
  for (int i = 0; i < checkpoints; ++i) setup.checkPoints.push_back({coord(rng), 0.0f, coord(rng)});
  setup.laps = 1 + int(rng() % 3);
  setup.computers = c.computers;
  MakeRace(setup);
  StepSeconds(0.3f);
  race.gameManager->isPlaying = true;
  Game::RaceManager& rm = *race.raceManager;
  Game::LapController& course = *race.course.lapController;
  rm.targetDistance = 1e9f;

  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 10) {  // a checkpoint moves: the kept legs must follow
      race.course.checkPoints[0]->sceneObject().SetPosition({coord(rng), 0.0f, coord(rng)});
    }
    for (Game::Horse* h : race.horses) {
      // On a coarse grid now and then, so horses tie exactly.
      Vec3 at = unit(rng) < 0.3 ? Vec3{float(grid(rng)), 0.0f, float(grid(rng))} : Vec3{coord(rng), 0.0f, coord(rng)};
      h->sceneObject().SetPosition(at);
      h->currentCheckpointIndex = int(rng() % unsigned(checkpoints));
      h->currentLap = 1 + int(rng() % unsigned(setup.laps));
      h->animal->SetEnabled(unit(rng) < 0.85);  // a held horse keeps its rank but still counts
    }
    if (frame == 25) {
      // The player finishes by distance inside the walk, which ends there: the horses after it
      // keep the distances they held, and the finishing order lists the running horses by the
      // ranks they held at that moment.
      rm.targetDistance = std::fabs(course.raceDistance - ReferenceDistance(*race.player));
    }

    // The rule, walked by hand over the list as it stands.
    std::vector<Game::Horse*> order;
    for (auto& ref : rm.horses) order.push_back(ref.get());
    std::vector<float> holding;
    std::vector<int> ranks;
    for (Game::Horse* h : order) {
      holding.push_back(h->distanceRemaining);
      ranks.push_back(h->position);
    }
    bool playing = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
      holding[i] = ReferenceDistance(*order[i]);
      if (order[i] == race.player && std::fabs(course.raceDistance - holding[i]) >= rm.targetDistance) {
        playing = false;
        break;
      }
      if (!order[i]->keepsRank()) ranks[i] = Game::RankWalk::CountRank(holding, i);
    }

    rm.OnFrame();
    for (std::size_t i = 0; i < order.size(); ++i)
      ASSERT_EQ(order[i]->distanceRemaining, holding[i]) << "frame " << frame << " horse " << i;
    if (playing) {
      for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i]->position, ranks[i]) << "frame " << frame << " horse " << i;
      continue;
    }
    EXPECT_FALSE(race.gameManager->isPlaying);
    for (std::size_t i = 0; i < rm.horses.size(); ++i)
      ASSERT_EQ(rm.horses[i]->position, int(i) + 1) << "every place is its row: row " << i + 1;
    int last = 0;
    bool afterPlayer = false;
    for (auto& ref : rm.horses) {
      Game::Horse* h = ref.get();
      if (h == race.player) afterPlayer = true;
      if (!afterPlayer || h == race.player || h->hasFinishedRace) continue;
      int held = ranks[std::size_t(std::find(order.begin(), order.end(), h) - order.begin())];
      EXPECT_GE(held, last) << "the running horses follow the ranks they held";
      last = held;
    }
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, RankWalkRaceTest,
                         ::testing::Values(FieldCase{"TwoHorses", 11u, 1}, FieldCase{"EightHorses", 12u, 7},
                                           FieldCase{"EightHorsesAgain", 13u, 7}, FieldCase{"FortyHorses", 14u, 39},
                                           FieldCase{"HundredHorses", 15u, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
