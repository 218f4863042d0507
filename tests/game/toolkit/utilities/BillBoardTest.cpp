// The camera-facing sign: it takes the camera's facing after everything else has moved this
// frame, the camera's own late move included, whatever order the components were made in.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/toolkit/utilities/BillBoard.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

// Turns the camera in its late call by a fixed yaw per frame, as a follow camera does.
class TurningCamera : public engine::Component {
 public:
  float yaw = 0.0f;
  void OnLateFrame() override {
    yaw += 10.0f;
    sceneObject().SetLocalEulerAngles({20.0f, yaw, 0.0f});
  }
};

class BillBoardTest : public TestWorld {
 protected:
  BillBoard& Sign(engine::SceneObject& parent) {
    engine::SceneObject& o = parent.CreateChild("Sign");
    o.SetLocalPosition({0, 3, 0});
    return o.AddComponent<BillBoard>();
  }
  engine::SceneObject& Camera() {
    engine::SceneObject& o = Create("MainCamera");
    o.SetTag("MainCamera");
    o.AddComponent<engine::Camera>();
    o.AddComponent<TurningCamera>();
    return o;
  }
  static void ExpectSameFacing(const engine::SceneObject& sign, const engine::SceneObject& camera) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(sign.forward()[i], camera.forward()[i], 1e-5f);
      EXPECT_NEAR(sign.up()[i], camera.up()[i], 1e-5f);
    }
  }
};

TEST_F(BillBoardTest, FacesTheCamerasDirectionAfterTheCameraMovedEvenWhenMadeAfterIt) {
  engine::SceneObject& camera = Camera();
  engine::SceneObject& horse = Create("Horse");
  horse.SetLocalEulerAngles({0, -75, 0});
  BillBoard& sign = Sign(horse);
  for (int i = 0; i < 3; ++i) {
    Step();
    ExpectSameFacing(sign.sceneObject(), camera);
  }
}

TEST_F(BillBoardTest, FacesTheCamerasDirectionAfterTheCameraMovedWhenMadeBeforeIt) {
  engine::SceneObject& horse = Create("Horse");
  horse.SetPosition({10, 0, 40});
  BillBoard& sign = Sign(horse);
  engine::SceneObject& camera = Camera();
  Step(2);
  ExpectSameFacing(sign.sceneObject(), camera);
  // The camera's direction, not a look at its position: a sign off to the side is not turned
  // towards the camera.
  Vec3 towardsCamera = glm::normalize(camera.position() - sign.sceneObject().position());
  EXPECT_LT(glm::dot(sign.sceneObject().forward(), -towardsCamera), 0.999f);
}

TEST_F(BillBoardTest, ADisabledSignKeepsItsTurn) {
  engine::SceneObject& camera = Camera();
  BillBoard& sign = Sign(Create("Horse"));
  Step();
  engine::Quat held = sign.sceneObject().rotation();
  sign.SetEnabled(false);
  Step(3);
  EXPECT_EQ(sign.sceneObject().rotation(), held);
  sign.SetEnabled(true);
  Step();
  ExpectSameFacing(sign.sceneObject(), camera);
}

}  // namespace
