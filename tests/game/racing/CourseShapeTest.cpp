// Courses of any closed chain of straights and bends: the game's three layouts close, every point
// projects back to where it was taken (on straights, left bends and the castle's right-hander),
// and a chain that does not close, or a bend too tight for the track, stops the load.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/GameAssets.h"
#include "game/racing/CourseSO.h"
#include "support/ContentErrors.h"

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

std::string LoadError(const std::string& json) { return testing_support::LoadError(json, "course.json"); }
using testing_support::Replace;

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

// The nearest point of the centre line by walking every segment in full: what Project must give.
engine::Vec2 ProjectByEverySegment(const Game::CourseSO& c, engine::Vec3 p) {
  constexpr float kPi = 3.14159265358979f;
  auto forward = [](float a) { return engine::Vec3{-std::sin(a), 0.0f, std::cos(a)}; };
  auto right = [](float a) { return engine::Vec3{std::cos(a), 0.0f, std::sin(a)}; };
  float bestDistance = 1e30f, bestAlong = 0.0f, bestLateral = 0.0f;
  p.y = 0.0f;
  for (const auto& g : c.segments) {
    float t, lateral;
    engine::Vec3 on;
    if (g.turn == 0.0f) {
      t = std::clamp(glm::dot(p - g.start, forward(g.heading)), 0.0f, g.length);
      on = g.start + t * forward(g.heading);
      lateral = glm::dot(p - on, right(g.heading));
    } else {
      float side = g.turn >= 0.0f ? 1.0f : -1.0f;
      engine::Vec3 centre = g.start - side * g.radius * right(g.heading);
      engine::Vec3 v = p - centre;
      float a = std::atan2(side * v.z, side * v.x);
      float turned = std::fmod(side * (a - g.heading), 2.0f * kPi);
      if (turned < 0.0f) turned += 2.0f * kPi;
      t = turned * g.radius;
      if (t > g.length) t = (t - g.length) < (2.0f * kPi * g.radius - t) ? g.length : 0.0f;
      float at = g.heading + side * t / g.radius;
      on = centre + side * g.radius * right(at);
      lateral = glm::dot(p - on, right(at));
    }
    float distance = glm::length(p - on);
    if (distance < bestDistance) bestDistance = distance, bestAlong = g.along + t, bestLateral = lateral;
  }
  return {c.Wrap(bestAlong - c.startLine), bestLateral};
}

// Points where a short cut would show: all over the course and beyond it, along the track, and
// where segments tie or meet (the axes of symmetry, every bend's centre, every segment's ends).
std::vector<engine::Vec3> AwkwardPoints(const Game::CourseSO& c, unsigned seed) {
  engine::Vec2 half = c.HalfExtent();
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> x(-half.x * 1.5f, half.x * 1.5f), z(-half.y * 1.5f, half.y * 1.5f);
  std::vector<engine::Vec3> points;
  for (int i = 0; i < 4000; ++i) points.push_back({x(rng), 0.5f, z(rng)});
  for (float along = 0.0f; along < c.lapLength(); along += 0.37f) points.push_back(c.PointAt(along, 3.0f));
  for (int i = 0; i < 200; ++i) {
    points.push_back({0.0f, 0.0f, z(rng)});
    points.push_back({x(rng), 0.0f, 0.0f});
  }
  points.push_back(engine::Vec3{0.0f});
  points.push_back({half.x * 40.0f, 0.0f, -half.y * 40.0f});
  for (const auto& g : c.segments) {
    float side = g.turn >= 0.0f ? 1.0f : -1.0f;
    engine::Vec3 right{std::cos(g.heading), 0.0f, std::sin(g.heading)};
    if (g.turn != 0.0f) points.push_back(g.start - side * g.radius * right);
    for (float lateral : {-9.0f, 0.0f, 9.0f}) {
      points.push_back(g.start + lateral * right);
      points.push_back(c.PointAt(c.Wrap(g.along + g.length - c.startLine), lateral));
    }
  }
  return points;
}

// Every point asked twice (the second time from the recent positions), bit for bit the full walk.
void ExpectTheFullWalksAnswers(const Game::CourseSO& c, const std::vector<engine::Vec3>& points) {
  for (int pass = 0; pass < 2; ++pass)
    for (engine::Vec3 p : points) {
      engine::Vec2 want = ProjectByEverySegment(c, p), got = c.Project(p);
      ASSERT_EQ(got.x, want.x) << p.x << " " << p.z;
      ASSERT_EQ(got.y, want.y) << p.x << " " << p.z;
    }
}

// Project leaves out the segments that cannot be nearest and remembers recent positions; the
// answers stay bit for bit those of the full walk, on and off the track, asked once or again.
TEST_P(GameCourse, ProjectGivesExactlyTheFullWalksAnswer) {
  ExpectTheFullWalksAnswers(course(), AwkwardPoints(course(), 7u));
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

// A closed chain of random pieces: one run of a straight and bends (right-handers among them)
// turning 360/k degrees in all, laid k times round.
std::string RandomChain(std::mt19937& rng) {
  std::uniform_real_distribution<float> straight(12.0f, 90.0f), radius(9.0f, 70.0f), turn(-70.0f, 150.0f);
  int k = std::uniform_int_distribution<int>(2, 5)(rng);
  int bends = std::uniform_int_distribution<int>(1, 3)(rng);
  std::string run = fmt::format(R"({{"straight": {}}})", straight(rng));
  float left = 360.0f / float(k);
  for (int b = 0; b < bends; ++b) {
    float t = b + 1 == bends ? left : turn(rng);
    if (std::abs(t) < 1.0f) t = 20.0f;
    left -= t;
    run += fmt::format(R"(, {{"turn": {}, "radius": {}}})", t, radius(rng));
    if (b + 1 < bends && rng() % 2) run += fmt::format(R"(, {{"straight": {}}})", straight(rng));
  }
  std::string chain = run;
  for (int i = 1; i < k; ++i) chain += ", " + run;
  std::string square = kSquare;
  std::size_t from = square.find(R"("segments": [)"), to = square.find("]}", from);
  square.replace(from, to + 1 - from, R"("segments": [)" + chain + "]");
  return Replace(square, "[0, 100, 200, 300]", "[0, 5]");
}

TEST(CourseShapeTest, ProjectGivesTheFullWalksAnswerOnRandomCourses) {
  std::mt19937 rng(11u);
  for (int i = 0; i < 12; ++i) {
    engine::AssetLibrary lib;
    game::RegisterAssetTypes(lib);
    std::string json = RandomChain(rng);
    ASSERT_NO_THROW(lib.LoadText(json, "course.json")) << json;
    lib.ResolveAll();
    const auto& c = lib.Get<Game::CourseSO>("Square");
    SCOPED_TRACE(json);
    ExpectTheFullWalksAnswers(c, AwkwardPoints(c, unsigned(i)));
  }
}

// Reshaping a course at run time forgets the positions it remembered.
TEST(CourseShapeTest, AReshapedCourseProjectsOntoItsNewShape) {
  Game::CourseSO c;
  c.SetStadium(80.0f, 45.0f);
  ExpectTheFullWalksAnswers(c, AwkwardPoints(c, 3u));
  std::vector<engine::Vec3> points;  // few enough to be remembered
  for (float along = 0.0f; along < c.lapLength(); along += 40.0f) points.push_back(c.PointAt(along, 2.0f));
  ExpectTheFullWalksAnswers(c, points);
  c.SetStadium(120.0f, 30.0f);
  ExpectTheFullWalksAnswers(c, points);
}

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
