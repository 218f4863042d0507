// Courses of any closed chain of straights and bends: the game's three layouts close, every point
// projects back to where it was taken (on straights, left bends and the castle's right-hander),
// and a chain that does not close, or a bend too tight for the track, stops the load.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/GameAssets.h"
#include "game/racing/CourseSO.h"

namespace {

const char* kSquare = R"({"type": "CourseSO", "name": "Square",
  "track": {"width": 12, "startLine": 10, "segments": [
    {"straight": 60}, {"turn": 90, "radius": 20}, {"straight": 60}, {"turn": 90, "radius": 20},
    {"straight": 60}, {"turn": 90, "radius": 20}, {"straight": 60}, {"turn": 90, "radius": 20}]},
  "laps": 1, "lastStretch": 90, "minMaxSpeed": [0.1, 0.3], "minMaxPosition": [-0.4, 0.4],
  "checkpoints": [0, 100, 200, 300], "checkpointDepth": 1,
  "stalls": {"count": 4, "behindStartLine": 6, "spacing": 2},
  "fences": {"layer": 8, "panelLength": 4, "height": 1.4},
  "targets": {"offsets": [0, 2, 4], "lead": 8, "speed": 10, "maxSpeed": 30, "pathStep": 3}})";

std::string LoadError(const std::string& json) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  try {
    lib.LoadText(json, "course.json");
  } catch (const engine::AssetError& e) {
    return e.path() + ": " + e.reason();
  }
  return "";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class GameCourse : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    library_ = new engine::AssetLibrary;
    game::RegisterAssetTypes(*library_);
    library_->LoadFolder(engine::AssetLibrary::DefaultFolder());
    library_->ResolveAll();
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  const Game::CourseSO& course() { return library_->Get<Game::CourseSO>(GetParam()); }
  static inline engine::AssetLibrary* library_ = nullptr;
};

TEST_P(GameCourse, EveryPointProjectsBackAndTheTrackRunsOnWithoutJumps) {
  const Game::CourseSO& c = course();
  float lap = c.lapLength();
  ASSERT_GT(lap, 300.0f);
  engine::Vec3 last = c.PointAt(0.0f);
  for (float along = 0.5f; along <= lap; along += 0.5f) {
    for (float lateral : {-8.0f, 0.0f, 8.0f}) {
      engine::Vec2 p = c.Project(c.PointAt(along, lateral));
      ASSERT_NEAR(c.AlongDelta(p.x, along), 0.0f, 0.05f) << along << " " << lateral;
      ASSERT_NEAR(p.y, lateral, 0.05f) << along << " " << lateral;
    }
    engine::Vec3 here = c.PointAt(along);
    ASSERT_NEAR(engine::Distance(here, last), 0.5f, 0.01f) << along;  // closed, no jumps
    ASSERT_NEAR(glm::length(c.HeadingAt(along)), 1.0f, 1e-4f);
    last = here;
  }
  // The course sits round the origin, inside the extent the builders size the ground by.
  engine::Vec2 half = c.HalfExtent();
  for (float along = 0.0f; along < lap; along += 5.0f) {
    engine::Vec3 p = c.PointAt(along);
    EXPECT_LE(std::abs(p.x), half.x + 0.5f);
    EXPECT_LE(std::abs(p.z), half.y + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameCourse, ::testing::Values("Stadium", "Orchard", "Castle"),
                         [](const auto& info) { return std::string(info.param); });

TEST(CourseShapeTest, TheCastleTurnsRightOnce) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  lib.LoadFolder(engine::AssetLibrary::DefaultFolder());
  lib.ResolveAll();
  const auto& castle = lib.Get<Game::CourseSO>("Castle");
  int rights = 0;
  for (const auto& g : castle.segments) rights += g.turn < 0.0f;
  EXPECT_EQ(rights, 1);
  EXPECT_FALSE(castle.stadium);
  EXPECT_TRUE(lib.Get<Game::CourseSO>("Stadium").stadium);
}

TEST(CourseShapeTest, ASquareOfFourBendsLoads) { EXPECT_EQ(LoadError(kSquare), ""); }

TEST(CourseShapeTest, BadChainsNameTheFieldAndTheReason) {
  struct Case {
    std::string from, to, error;
  } cases[] = {
      {R"({"straight": 60}, {"turn": 90, "radius": 20}]})", R"({"straight": 50}, {"turn": 90, "radius": 20}]})",
       "track.segments: the track does not close"},
      {R"({"turn": 90, "radius": 20}]})", R"({"turn": 80, "radius": 20}]})", "turn 350 degrees in all"},
      {R"("segments": [
    {"straight": 60}, {"turn": 90, "radius": 20})", R"("segments": [
    {"straight": 60}, {"turn": 90, "radius": 6.5})", "track.segments[1].radius: the bend is too tight"},
      {R"("segments": [
    {"straight": 60},)", R"("segments": [)", "track.segments[0]: the track must begin with a straight"},
      {R"({"turn": 90, "radius": 20}]})", R"({"turn": 0, "radius": 20}]})", "segments[7].turn"},
  };
  for (const auto& c : cases) {
    std::string error = LoadError(Replace(kSquare, c.from, c.to));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.to << " -> " << error;
  }
}

}  // namespace
