// The run report's count of the player's place changes: passes on the track count, each one
// once, from the moment the start is behind the field; a rival running level beside the player
// (its nose a hand ahead one frame, behind the next) counts nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameAssets.h"
#include "game/core/GameManager.h"
#include "game/racing/CourseSO.h"
#include "game/racing/HorseAI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "scenes/gameplay/RaceWatch.h"
#include "support/TestWorld.h"
#include "game/racing/RaceFixture.h"

namespace {

// A long oval: the whole test runs on its first straight.
const char* kOval = R"({"type": "CourseSO", "name": "WatchOval",
  "track": {"straightLength": 400, "turnRadius": 40, "width": 18, "startLine": 20},
  "laps": 1, "lastStretch": 90, "minMaxSpeed": [0.1, 0.3], "minMaxPosition": [-0.4, 0.4],
  "checkpoints": [0, 200, 400], "checkpointDepth": 1,
  "stalls": {"count": 4, "behindStartLine": 6, "spacing": 2},
  "fences": {"layer": 8, "panelLength": 4, "height": 1.4},
  "targets": {"offsets": [0, 2, 4], "lead": 8, "speed": 10, "maxSpeed": 30, "pathStep": 3}})";

// How far along the track, and how far ahead of the player, the rival is at a race time.
using Lead = std::function<float(float seconds)>;

class RaceWatchTest : public race_fixture::RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    library_ = std::make_unique<engine::AssetLibrary>();
    game::RegisterAssetTypes(*library_);
    library_->LoadText(kOval, "oval.json");
    course = &library_->Get<Game::CourseSO>("WatchOval");
    race_fixture::RaceSetup setup;
    setup.computers = 2;
    // The checkpoints' triggers stand far off the oval: the horses never touch them.
    setup.checkPoints = {{2000, 0, 2000}, {2000, 0, 2100}, {2000, 0, 2200}};
    setup.withDisplay = false;
    setup.withGauge = false;
    MakeRace(setup);
    watch = &Create("Watch").AddComponent<scenes::RaceWatch>();
    watch->course = course;
    watch->raceManager = race.raceManager;
    StepSeconds(0.5f);  // the race manager's start: the horses are held at their stalls
    race.gameManager->isPlaying = true;
  }

  // Runs the race for `seconds`: the player at 10 units a second on the inside, the first rival
  // `lead` ahead of it beside it, the second rival far behind; every horse put where it belongs
  // before each frame.
  void Run(float seconds, const Lead& lead, float from = 0.0f) {
    for (float t = from; t < from + seconds; t += float(kFrameTime)) {
      float along = 10.0f + 10.0f * t;
      race.player->sceneObject().SetPosition(course->PointAt(along, -4.0f));
      race.computers[0]->sceneObject().SetPosition(course->PointAt(along + lead(t), 1.0f));
      race.computers[1]->sceneObject().SetPosition(course->PointAt(along - 30.0f, 4.0f));
      Step();
    }
  }

  std::unique_ptr<engine::AssetLibrary> library_;
  Game::CourseSO* course = nullptr;
  scenes::RaceWatch* watch = nullptr;
};

TEST_F(RaceWatchTest, EachPassAfterTheStartCountsOnce) {
  // Six behind, level at about 6.7 s and 3 ahead at 10 s, then back behind from 13 s.
  Run(18.0f, [](float t) { return t < 10.0f ? -6.0f + 0.9f * t : 3.0f - 1.0f * (t - 10.0f); });
  EXPECT_EQ(watch->placeChanges(), 2);
}

TEST_F(RaceWatchTest, PassesDuringTheStartDoNotCount) {
  // Passed at about 2 s, while the field still sorts itself out of the stalls.
  Run(10.0f, [](float t) { return -3.0f + 1.5f * t; });
  EXPECT_EQ(watch->placeChanges(), 0);
}

TEST_F(RaceWatchTest, ARivalRunningLevelIsNoPass) {
  // Its nose a hand ahead one moment and a hand behind the next, for the whole race.
  Run(20.0f, [](float t) { return 0.2f * std::sin(t * 9.0f); });
  EXPECT_EQ(watch->placeChanges(), 0);
}

TEST_F(RaceWatchTest, ADuelCountsEveryPassBothWays) {
  // From a length behind, level at 7, 11, 15, 19 and 23 s: five passes, either way.
  Run(25.0f, [](float t) { return t < 5.0f ? -2.5f : 2.5f * std::cos((t - 5.0f) * 3.14159f / 4.0f + 3.14159f); });
  EXPECT_EQ(watch->placeChanges(), 5);
}

}  // namespace

// The closest two bodies came: a sweep that must give what measuring every pair gives.

using engine::AnimalController;
using engine::Vec3;

namespace {

// How a random field is laid out.
struct FieldCase {
  std::string name;
  int horses;
  float length, width;  // of the field's ground, x by z
  bool rows;            // eight abreast in rows, as at the start
  float sameSpot;       // share of horses placed exactly on another one (equal gaps, ties)
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; }

class ClosestGapTest : public TestWorld, public ::testing::WithParamInterface<FieldCase> {
 protected:
  std::vector<const AnimalController*> Field(unsigned seed) {
    const FieldCase& c = GetParam();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<const AnimalController*> out;
    for (int i = 0; i < c.horses; ++i) {
      engine::SceneObject& o = Create("h" + std::to_string(seed) + "_" + std::to_string(i));
      Vec3 at{u(rng) * c.width, 0.0f, u(rng) * c.length};
      if (c.rows) at = {float(i % 8) * 1.4f + u(rng) * 0.3f, 0.0f, -float(i / 8) * 3.0f + u(rng) * 0.5f};
      if (i > 0 && u(rng) < c.sameSpot) at = out[std::size_t(rng() % out.size())]->sceneObject().position();
      o.SetPosition(at);
      o.SetEulerAngles({0.0f, u(rng) * 360.0f, 0.0f});
      auto& a = o.AddComponent<AnimalController>();
      a.bodyLength = 1.0f + u(rng) * 2.0f;
      a.bodyWidth = a.bodyLength * (0.2f + u(rng) * 0.6f);
      out.push_back(&a);
    }
    return out;
  }
};

// The rule the walk stands for: every pair in list order, a running minimum.
float EveryPair(const std::vector<const AnimalController*>& bodies, float below) {
  float closest = below;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t k = i + 1; k < bodies.size(); ++k) closest = std::min(closest, bodies[i]->Clearance(*bodies[k]));
  return closest;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(ClosestGapTest, GivesExactlyTheAnswerOfEveryPair) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto bodies = Field(seed);
    // From the start of a race, from a close brush earlier on, and below anything met.
    for (float below : {1e6f, EveryPair(bodies, 1e6f) + 0.01f, 0.4f, -5.0f}) {
      float want = EveryPair(bodies, below), got = scenes::ClosestGap(bodies, below);
      EXPECT_TRUE(SameBits(want, got)) << "seed " << seed << " from " << below << ": " << got << " for " << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClosestGapTest,
    ::testing::Values(FieldCase{"StartRows", 64, 0, 0, true, 0.0f}, FieldCase{"AlongAStraight", 60, 300, 12, false, 0.0f},
                      FieldCase{"AcrossAWideBend", 60, 40, 200, false, 0.0f},
                      FieldCase{"FarApart", 20, 2000, 2000, false, 0.0f},
                      FieldCase{"StackedOnOneAnother", 40, 30, 30, false, 0.3f},
                      FieldCase{"TwoHorses", 2, 5, 5, false, 0.0f}),
    CaseName);

class ClosestGapEdgeTest : public TestWorld {};

TEST_F(ClosestGapEdgeTest, ABodyLostInNoMansLandIsLeftOut) {
  std::vector<const AnimalController*> bodies;
  for (Vec3 at : {Vec3(0, 0, 0), Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vec3(0, 0, 2)}) {
    auto& a = Create("h").AddComponent<AnimalController>();
    a.sceneObject().SetPosition(at);
    a.bodyLength = 2.0f;
    a.bodyWidth = 1.0f;
    bodies.push_back(&a);
  }
  EXPECT_TRUE(SameBits(scenes::ClosestGap(bodies, 1e6f), EveryPair(bodies, 1e6f)));
  EXPECT_FLOAT_EQ(scenes::ClosestGap(bodies, 1e6f), 0.0f);  // nose to tail, just touching
}

}  // namespace
