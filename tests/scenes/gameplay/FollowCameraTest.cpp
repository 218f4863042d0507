#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
