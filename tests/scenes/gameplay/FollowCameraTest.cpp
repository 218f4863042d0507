#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/scene/SceneObject.h"
#include "scenes/gameplay/FollowCamera.h"
#include "scenes/models/SolidBoxes.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using engine::Vec3;
using scenes::FollowCamera;
using scenes::models::SolidAt;
using scenes::models::SolidBoxes;

namespace {

// A horse at the origin running along +z and the camera behind it.
class FollowCameraTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    horse = &Create("Horse");
    horse->AddComponent<SolidBoxes>().Add({0, 1.35f, 0}, {0.9f, 2.7f, 2.6f});
    horse->GetComponent<SolidBoxes>()->scenery = false;
    camera = &Create("Camera").AddComponent<FollowCamera>();
    camera->target = horse;
  }
  SolidBoxes& Solid(const char* name, Vec3 at, Vec3 center, Vec3 size, bool scenery = true) {
    SceneObject& o = Create(name);
    o.SetPosition(at);
    auto& s = o.AddComponent<SolidBoxes>();
    s.Add(center, size);
    s.scenery = scenery;
    return s;
  }
  Vec3 Camera() const { return camera->sceneObject().position(); }
  // Whether the camera's line to the saddle passes the tested stretch clear of every other box.
  bool SeesTheSaddle() const {
    Vec3 pivot = horse->position() + Vec3(0, camera->pivotHeight, 0);
    Vec3 d = Camera() - pivot;
    Vec3 from = pivot + glm::normalize(d) * std::min(camera->nearHorse, 0.5f * glm::length(d));
    return scenes::models::FirstSolidHit(from, Camera(), 0.0f, horse) > 1.0f;
  }
  SceneObject* horse = nullptr;
  FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, InTheOpenItSitsBehindAndAboveTheHorse) {
  Step();
  EXPECT_NEAR(Camera().z, -camera->distance, 1e-3f);
  EXPECT_NEAR(Camera().y, camera->height, 1e-3f);
  EXPECT_NEAR(Camera().x, 0.0f, 1e-3f);
}

TEST_F(FollowCameraTest, ABannerLowerThanItsPlacePullsItInFrontOfTheBanner) {
  // A banner across the track where the camera would stand, too low to rise over.
  Solid("Banner", {0, 0, -camera->distance}, {0, 3.2f, 0}, {20.0f, 1.0f, 0.2f});
  Step();
  EXPECT_EQ(SolidAt(Camera(), camera->clearance, horse), nullptr);
  EXPECT_GT(Camera().z, -camera->distance + 0.1f + camera->clearance - 0.01f) << "pulled in past it";
  EXPECT_TRUE(SeesTheSaddle());
}

TEST_F(FollowCameraTest, ARivalCloseBehindIsLookedOverNotPulledInFrontOf) {
  Solid("Rival", {0, 0, -3.0f}, {0, 1.35f, 0}, {0.9f, 2.7f, 2.6f}, false);
  StepSeconds(1.0f);
  EXPECT_GT(Camera().y, camera->height + 0.1f) << "rose";
  EXPECT_LE(Camera().y, camera->maxHeight + 1e-3f);
  EXPECT_LT(Camera().z, -camera->distance + 0.3f) << "kept its distance";
  EXPECT_EQ(SolidAt(Camera(), camera->clearance, horse), nullptr);
}

TEST_F(FollowCameraTest, RidingUnderAnArchAndPastAStallFrameItNeverGoesInsideEither) {
  Solid("Arch", {0, 0, 20}, {0, 4.6f, 0}, {16.0f, 0.9f, 0.1f});
  Solid("StallFrame", {0, 0, 10}, {0, 4.0f, 0}, {16.0f, 0.2f, 0.2f});
  Solid("Partition", {1.5f, 0, 10}, {0, 1.2f, 0}, {0.15f, 2.4f, 1.8f});
  int inside = 0, blind = 0;
  for (int i = 0; i < 240; ++i) {
    horse->SetPosition({0, 0, float(i) * 0.2f});
    Step();
    if (SolidAt(Camera(), 0.3f, horse)) ++inside;
    if (!SeesTheSaddle()) ++blind;
  }
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(blind, 0);
}

// The camera asks only the sets near its lines (and the place it ends at, while it lies among
// them): through a thicket of rails, arches, posts and rivals it must go exactly where asking
// every set would take it, frame by frame.
TEST_F(FollowCameraTest, AskingOnlyTheNearbySetsPlacesItExactlyAsAskingEverySet) {
  auto& twin = Create("Twin").AddComponent<FollowCamera>();
  twin.target = horse;
  twin.focus = false;
  std::mt19937 rng(7u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto turn = [&](float most) { return engine::EulerToQuat({uniform(-most, most), uniform(-180, 180), uniform(-most, most)}); };
  // The horse's way, and clutter round where the camera will want to be and round its lines.
  auto way = [](int i) { return Vec3(3.0f * std::sin(float(i) * 0.05f), 0, float(i) * 0.2f); };
  for (int i = 0; i < 160; ++i) {
    int when = int(uniform(0, 400));
    Vec3 near = way(when) + Vec3(0, 2.5f, -4.0f) + Vec3(uniform(-2, 2), uniform(-1.5f, 1.5f), uniform(-3, 3));
    SceneObject& o = Create("Clutter");
    o.SetPosition(near);
    o.SetRotation(turn(10));
    auto& s = o.AddComponent<SolidBoxes>();
    for (int k = 0, n = i % 10 == 0 ? 30 : 1 + i % 3; k < n; ++k)
      s.Add({uniform(-1, 1), uniform(-0.5f, 0.5f), float(k) * 0.8f}, {uniform(0.05f, 0.8f), uniform(0.05f, 0.8f), uniform(0.05f, 0.8f)},
            turn(30));
  }
  // A turned, scaled parent with a banner on it, and rivals running beside the horse.
  SceneObject& gantry = Create("Gantry");
  gantry.SetPosition({0, 0, 40});
  gantry.SetRotation(turn(5));
  gantry.SetLocalScale({1.0f, 1.3f, 0.7f});
  gantry.CreateChild("Banner").AddComponent<SolidBoxes>().Add({0, 3.6f, 0}, {14.0f, 0.8f, 0.3f});
  std::vector<SceneObject*> rivals;
  for (float side : {-1.5f, 1.6f, 0.2f})
    rivals.push_back(&Solid("Rival", {side, 0, 0}, {0, 1.35f, 0}, {0.9f, 2.7f, 2.6f}, false).sceneObject());
  int moved = 0;
  for (int i = 0; i < 400; ++i) {
    Vec3 at = way(i);
    horse->SetPosition(at);
    horse->SetRotation(engine::LookRotation(glm::normalize(Vec3(0.15f * std::cos(float(i) * 0.05f), 0, 0.2f))));
    for (std::size_t r = 0; r < rivals.size(); ++r)
      rivals[r]->SetPosition(at + Vec3(2.0f * std::sin(float(i) * 0.03f + float(r)), 0, float(r) * 2.5f - 4.0f));
    Step();
    Vec3 mine = Camera(), other = twin.sceneObject().position();
    ASSERT_EQ(mine, other) << "frame " << i;
    engine::Quat a = camera->sceneObject().rotation(), b = twin.sceneObject().rotation();
    ASSERT_TRUE(a == b) << "frame " << i;
    Vec3 back = horse->position() - mine;
    if (std::abs(mine.y - camera->height) > 1e-3f || std::abs(std::hypot(back.x, back.z) - camera->distance) > 1e-2f) ++moved;
  }
  EXPECT_GT(moved, 80) << "the clutter made it rise, pull in or step out often";
  EXPECT_LT(moved, 400);
}

}  // namespace
