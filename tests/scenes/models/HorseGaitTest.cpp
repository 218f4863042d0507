// The gallop of a horse model: its legs swing as the horse's animator says, legs in step share
// one swing worked out once (the very rotation each leg's own sum gives), and an animator put in
// place of the one the gait found drives it from then on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "scenes/models/Models.h"
#include "support/TestWorld.h"

using engine::Animator;
using engine::Quat;
using engine::SceneObject;

namespace {

class HorseGaitTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    horse = &Create("Horse");
    gait = &horse->AddComponent<scenes::models::HorseGait>();
    animator = &horse->AddComponent<Animator>();
    for (int i = 0; i < 4; ++i) gait->legs[i] = &horse->CreateChild("Leg");
  }
  static int Forward() { return Animator::StringToHash("Forward"); }
  Quat Leg(int i) const { return gait->legs[i]->localRotation(); }

  SceneObject* horse = nullptr;
  scenes::models::HorseGait* gait = nullptr;
  Animator* animator = nullptr;
};

// Each leg's swing by its own sum: the amplitude for the pace, the stride's phase plus the leg's
// offset (a trot moves diagonal pairs, a gallop the hind pair then the front pair).
Quat SwingOf(float forward, float phase, float offset) {
  constexpr float kPi = 3.14159265f;
  float amp = std::min(forward, 1.0f) * 22.0f + std::clamp(forward - 1.0f, 0.0f, 3.5f) / 3.5f * 20.0f;
  return glm::angleAxis(glm::radians(amp * std::sin(2.0f * kPi * (phase + offset))), engine::kRight);
}

TEST_F(HorseGaitTest, LegsInStepShareTheSwingEachWouldHaveOnItsOwn) {
  struct Pace {
    float forward;
    float offsets[4];
  } paces[] = {{1.6f, {0.0f, 0.5f, 0.5f, 0.0f}}, {4.0f, {0.55f, 0.65f, 0.0f, 0.1f}}};
  for (const Pace& pace : paces) {
    animator->SetFloat(Forward(), pace.forward);
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      for (int i = 0; i < 4; ++i) {
        Quat want = SwingOf(pace.forward, gait->phase, pace.offsets[i]);
        ASSERT_EQ(Leg(i), want) << "pace " << pace.forward << " frame " << frame << " leg " << i;
      }
    }
    EXPECT_NE(Leg(0), Quat(1, 0, 0, 0));
  }
}

TEST_F(HorseGaitTest, AnAnimatorInPlaceOfTheOldOneDrivesTheGait) {
  animator->SetFloat(Forward(), 0.0f);
  Step(5);
  ASSERT_EQ(Leg(0), Quat(1, 0, 0, 0));  // standing
  world().Destroy(*animator);
  Step();
  auto& galloping = horse->AddComponent<Animator>();
  galloping.SetFloat(Forward(), 4.0f);
  Step(3);
  EXPECT_NE(Leg(0), Quat(1, 0, 0, 0));
  EXPECT_EQ(Leg(0), SwingOf(4.0f, gait->phase, 0.55f));
}

}  // namespace
