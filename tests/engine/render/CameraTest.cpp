/*
 * Places cameras in a test world and checks that their mappings between world, viewport and screen
 * agree with one another. Points are chosen in the camera's own space and turned into world
 * positions by its scene object, so each lies in front of the camera whatever its pose. The later
 * tests fix the absolute scale: the centre, the top edge, the aspect given by a render target, and
 * the choice of main camera.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTarget.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public TestWorld {
 protected:
  Camera& MakeCamera(Vec3 at, Vec3 euler) {
    SceneObject& o = Create("Cam");
    o.SetPosition(at);
    o.SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

struct Pose {
  Vec3 at, euler;
};

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 5, -10}, {20, 30, 0}}, {{-4, 2, 7}, {-10, 200, 15}}};
  const Vec3 points[] = {{0, 0, 10}, {1, -2, 25}, {-6, 3, 4}, {0.5f, 0.5f, 90}};
  for (const Pose& p : poses) {
    Camera& cam = MakeCamera(p.at, p.euler);
    for (Vec3 local : points) {
      // Put the point in front of this camera whatever its pose.
      Vec3 world = cam.sceneObject().TransformPoint(local);
      Vec3 screen = cam.WorldToScreen(world);
      // Screen z is the depth along the camera's forward axis, not the distance: local (-6, 3, 4)
      // must give 4, though it lies about 7.8 away.
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      Vec3 back = cam.ScreenToWorld(screen);
      // The allowed error grows with depth, from 0.004 at depth 4 to 0.09 at depth 90.
      EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f * local.z) << "pose " << p.euler.y << " point " << local.z;
    }
  }
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
  Camera& cam = MakeCamera({2, 4, -8}, {15, -25, 0});
  for (Vec3 local : {Vec3(0, 0, 12), Vec3(3, 1, 20), Vec3(-5, -2, 9)}) {
    Vec3 world = cam.sceneObject().TransformPoint(local);
    Vec3 s = cam.WorldToScreen(world);
    Ray ray = cam.ScreenPointToRay({s.x, s.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane and the point lies on it.
    EXPECT_NEAR(cam.WorldToViewport(ray.origin).z, cam.nearClip, 1e-4f);
    Vec3 toPoint = world - ray.origin;
    float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, CentreOfViewAndScreenCorners) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  Vec3 c = cam.WorldToScreen({0, 0, 5});
  EXPECT_NEAR(c.x, Screen::width() * 0.5f, 1e-3f);
  EXPECT_NEAR(c.y, Screen::height() * 0.5f, 1e-3f);
  // Up in the world is up on the screen (origin bottom left), right is right.
  EXPECT_GT(cam.WorldToScreen({0, 1, 5}).y, c.y);
  EXPECT_GT(cam.WorldToScreen({1, 0, 5}).x, c.x);
  // The top edge of the view is half the field of view above the axis.
  float t = std::tan(glm::radians(cam.fieldOfView * 0.5f));
  EXPECT_NEAR(cam.WorldToViewport({0, t * 10, 10}).y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, TargetSizeDecidesTheAspect) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // 200 / 100 gives aspect 2, and a point on the axis lands at (100, 50): screen coordinates are
  // then the target's pixels, not the window's.
  cam.target = std::make_shared<RenderTarget>(200, 100);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  Vec3 s = cam.WorldToScreen({0, 0, 3});
  EXPECT_NEAR(s.x, 100.0f, 1e-3f);
  EXPECT_NEAR(s.y, 50.0f, 1e-3f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsDisabled) {
  Camera& a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& b = MakeCamera({0, 0, 0}, {0, 0, 0});
  Step();
  EXPECT_EQ(Camera::main(), &a);
  b.sceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &b);
  // The tag alone is not enough: once disabled, the tagged camera gives way to the untagged one.
  b.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &a);
}

}  // namespace
