// The run report's count of the player's place changes: passes on the track count, each one
// once, from the moment the start is behind the field; a rival running level beside the player
// (its nose a hand ahead one frame, behind the next) counts nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameAssets.h"
#include "game/core/GameManager.h"
#include "game/racing/CourseSO.h"
#include "game/racing/HorseAI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "scenes/gameplay/RaceWatch.h"
#include "../../game/racing/RaceFixture.h"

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
