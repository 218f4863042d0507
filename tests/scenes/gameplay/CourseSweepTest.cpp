// A horse's sweeps against the game's own courses must give, to the last bit, what Bullet's world
// sweep gives: the same hit or miss, distance, point, normal and collider. Every course is built as
// a race builds it (ground, fences, the stadium's solid infield) with a field of moving horse
// bodies among the fences, and swept at thousands of places: into the rails, along them at the
// slide's skin, grazing their tops and ends, down onto the ground, from just touching and from
// well clear; with the still colliders in the broadphase's tree of still ones and in its tree of
// moving ones. At each start the overlaps of a probe at rest and a boundary probe's ray against
// the fences alone are checked the same way.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/GameAssets.h"
#include "game/racing/CourseSO.h"
#include "scenes/gameplay/CourseBuilder.h"
#include "support/SameHit.h"
#include "support/TestWorld.h"

namespace {

using engine::CollisionWorld;
using engine::RaycastHit;
using engine::Vec3;

constexpr int kHorseLayer = 9;

using testing_support::OverlapMismatch;
using testing_support::SweepMismatch;

// The game's own courses, read once for the whole suite.
const Game::CourseSO& GameCourse(const char* name) {
  static engine::AssetLibrary library;
  static const bool loaded = [] {
    game::RegisterAssetTypes(library);
    library.LoadFolder(engine::AssetLibrary::DefaultFolder());
    library.ResolveAll();
    return true;
  }();
  (void)loaded;
  return library.Get<Game::CourseSO>(name);
}

class CourseSweepTest : public TestWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    course = &GameCourse(GetParam());
    scenes::BuildCourse(Create("Course"), *course, scenes::CourseRace{});
    // A field of horses' bodies along the rails, on a layer the sweeps do not test.
    for (int i = 0; i < 60; ++i) {
      engine::SceneObject& horse = Create("Horse" + std::to_string(i));
      horse.SetLayer(kHorseLayer);
      auto& body = horse.AddComponent<engine::CapsuleCollider>();
      body.radius = 0.6f;
      body.height = 2.2f;
      body.center = {0.0f, 1.1f, 0.0f};
      horses.push_back(&horse);
    }
    PlaceHorses(0.0f);
  }

  void PlaceHorses(float shift) {
    for (std::size_t i = 0; i < horses.size(); ++i) {
      float along = course->lapLength() * (float(i) + shift) / float(horses.size());
      float lateral = i % 2 ? course->innerOffset() + 0.7f : course->outerOffset() - 0.7f;
      horses[i]->SetPosition(course->PointAt(along, lateral));
    }
  }

  // Sweeps a probe about the rails every way, with and without the shortcuts; counts the hits.
  void SweepEverywhere(unsigned seed, int count) {
    CollisionWorld& cw = CollisionWorld::Current();
    CollisionWorld::Query q{engine::Physics::kDefaultRaycastLayers & ~engine::LayerMask::Of(kHorseLayer),
                            engine::TriggerQuery::Ignore, nullptr};
    CollisionWorld::Query fences{engine::LayerMask::Of(course->boundaryLayer), engine::TriggerQuery::Ignore, nullptr};
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const float tinyGaps[] = {0.0f, 0.001f, 0.004f, 0.005f, 0.006f, 0.0099f, 0.01f, 0.0101f, 0.02f, 0.05f};
    const float radii[] = {0.5f, 0.35f, 0.6f};
    for (int i = 0; i < count; ++i) {
      float along = uniform(0.0f, course->lapLength());
      bool inner = pick(2) == 0;
      float rail = inner ? course->innerOffset() - 0.4f : course->outerOffset() + 0.4f;
      float toTrack = inner ? 1.0f : -1.0f;
      float radius = radii[pick(3)];
      float gap = pick(3) == 0 ? tinyGaps[pick(10)] : uniform(-0.3f, 2.0f);
      float lateral = rail + toTrack * (radius + gap);
      float height = pick(3) == 0 ? uniform(0.2f, 2.2f) : 1.0f;
      Vec3 origin = course->PointAt(along, lateral) + Vec3{0.0f, height, 0.0f};
      Vec3 heading = course->HeadingAt(along);
      Vec3 across = glm::normalize(course->PointAt(along, lateral - toTrack) - course->PointAt(along, lateral));
      Vec3 dir;
      switch (pick(5)) {
        case 0: dir = across + heading * uniform(-1.0f, 1.0f); break;                // into the rail
        case 1: dir = heading * (pick(2) ? 1.0f : -1.0f) + across * uniform(-0.02f, 0.02f); break;  // along it
        case 2: dir = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}; break;        // any way
        case 3: dir = {uniform(-0.01f, 0.01f), -1.0f, uniform(-0.01f, 0.01f)}; break;  // onto the ground
        default: dir = -across + heading * uniform(-1.0f, 1.0f); break;               // away from it
      }
      if (glm::length(dir) < 1e-3f) dir = heading;
      float length = pick(4) == 0 ? uniform(0.0005f, 0.05f) : uniform(0.05f, 3.0f);
      bool hit = false;
      ASSERT_EQ(SweepMismatch(cw, origin, radius, dir, length, q, hit), "") << "sweep " << i;
      if (hit) ++hits;
      int sunk = 0;
      ASSERT_EQ(OverlapMismatch(cw, origin, radius, q, sunk), "") << "probe " << i;
      overlaps += sunk;
      // The boundary probe's ray, against the fences alone.
      ASSERT_EQ(SweepMismatch(cw, origin, 0.0f, dir, length + radius, fences, hit), "") << "ray " << i;
      rayHits += hit;
    }
  }

  const Game::CourseSO* course = nullptr;
  std::vector<engine::SceneObject*> horses;
  int hits = 0;
  int overlaps = 0;
  int rayHits = 0;
};

TEST_P(CourseSweepTest, SweepsAboutTheRailsAnswerAsBulletsOwn) {
  // Just built: every collider is in the broadphase's tree of moving ones.
  SweepEverywhere(1, 2000);
  // A few steps later the fences and the ground have gone over to the tree of still ones.
  Step(4);
  SweepEverywhere(2, 4000);
  // The horses move on; placing every collider anew brings the still ones back among the moving.
  PlaceHorses(0.5f);
  engine::Physics::SyncTransforms();
  SweepEverywhere(3, 2000);
  Step(4);
  SweepEverywhere(4, 2000);
  EXPECT_GT(hits, 2000) << "the sweeps must meet the rails often";
  EXPECT_GT(overlaps, 500) << "the probes must sink into the rails often";
  EXPECT_GT(rayHits, 1000) << "the rays must meet the rails often";
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseSweepTest, ::testing::Values("Stadium", "Orchard", "Castle"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
