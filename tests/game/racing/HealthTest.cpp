/*
 * Puts a body with hp inside a static trigger box and checks how hp falls, when the damage and
 * death callbacks fire, and how a slider follows hp. Tests that need exact hit counts advance the
 * collision world alone, one hit per step; the one on timing runs the whole game by seconds. The
 * fixture's two counters are raised by callbacks that WithHealth registers, so a Health added
 * directly to an object leaves them untouched.
 */
#include <gtest/gtest.h>

#include "engine/physics/CollisionWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/DamageTrigger.h"
#include "game/racing/Health.h"
#include "game/racing/HealthBarDisplay.h"
#include "support/TestWorld.h"

using namespace engine;
using Game::DamageTrigger;
using Game::Health;
using Game::HealthBarDisplay;

namespace {

class HealthTest : public TestWorld {
 protected:
  DamageTrigger& Hazard(float damage) {
    SceneObject& z = Create("hazard");
    auto& box = z.AddComponent<BoxCollider>();
    box.size = Vec3(4.0f);
    box.isTrigger = true;
    box.isStatic = true;
    auto& d = z.AddComponent<DamageTrigger>();
    d.damage = damage;
    return d;
  }
  SceneObject& Body(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->CreateChild(name) : Create(name);
    o.AddComponent<SphereCollider>().radius = 0.5f;
    return o;
  }
  // The counters are shared: with several Health components in one test, their hits and deaths
  // would add up.
  Health& WithHealth(SceneObject& o, float hp) {
    auto& h = o.AddComponent<Health>();
    h.hp = hp;
    h.onDamage.Add([this] { ++damaged; });
    h.onDeath.Add([this] { ++deaths; });
    return h;
  }
  void PhysicsStep() { CollisionWorld::Current().OnFixedStep(); }
  int damaged = 0, deaths = 0;
};

// The hp runs 10, 6, 2, -2, -6. It is not clamped at zero, and onDeath fires again for a hit on a
// body already dead, so listeners must cope with repeated calls.
TEST_F(HealthTest, TenHpUnderFourPerStepDiesOnTheThirdStepAndAgainOnTheFourth) {
  Hazard(4.0f);
  Health& h = WithHealth(Body("horse"), 10.0f);
  PhysicsStep();
  PhysicsStep();
  EXPECT_FLOAT_EQ(h.hp, 2.0f);
  EXPECT_TRUE(h.isAlive());
  EXPECT_EQ(deaths, 0);
  PhysicsStep();
  EXPECT_FLOAT_EQ(h.hp, -2.0f);
  EXPECT_FALSE(h.isAlive());
  EXPECT_EQ(deaths, 1);
  PhysicsStep();
  EXPECT_FLOAT_EQ(h.hp, -6.0f);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(damaged, 4);
}

// onDamage reports the hit, not a change of hp, so listeners also run when nothing was lost.
TEST_F(HealthTest, ZeroDamageStillReportsEveryHit) {
  Hazard(0.0f);
  Health& h = WithHealth(Body("horse"), 5.0f);
  for (int i = 0; i < 3; ++i) PhysicsStep();
  EXPECT_EQ(damaged, 3);
  EXPECT_EQ(deaths, 0);
  EXPECT_FLOAT_EQ(h.hp, 5.0f);
}

TEST_F(HealthTest, AHealthOnTheColliderParentIsNotDamaged) {
  Hazard(4.0f);
  SceneObject& rider = Create("rider");
  rider.SetPosition({0, 50, 0});  // the parent's own place is far from the hazard
  Health& h = WithHealth(rider, 10.0f);
  SceneObject& leg = Body("leg", &rider);
  leg.SetPosition({0, 0, 0});
  for (int i = 0; i < 3; ++i) PhysicsStep();
  EXPECT_FLOAT_EQ(h.hp, 10.0f);
  EXPECT_EQ(damaged, 0);
}

TEST_F(HealthTest, DamageIsPerPhysicsStepOfTheRunningGameAndStopsOnLeaving) {
  Hazard(1.0f);
  SceneObject& horse = Body("horse");
  Health& h = WithHealth(horse, 100.0f);
  StepSeconds(0.5f);  // 25 steps of 0.02 s
  // 100 less 25 hits of 1 is 75; the tolerance allows one step more or less.
  EXPECT_NEAR(h.hp, 75.0f, 1.0f);
  horse.SetPosition({0, 0, 20});
  // Lets the move take effect before the baseline is read; hp lost during this time is not judged.
  StepSeconds(0.1f);
  float after = h.hp;
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(h.hp, after);
}

TEST_F(HealthTest, TargetPositionIsTheObjectPlusTheOffset) {
  SceneObject& o = Create("o");
  o.SetPosition({1, 2, 3});
  Health& h = o.AddComponent<Health>();
  h.targetPosOffset = {0, 1.5f, 0};
  EXPECT_EQ(h.GetTargetPos(), Vec3(1, 3.5f, 3));
}

TEST_F(HealthTest, TheBarFollowsHitsWithinTheSlidersRange) {
  Hazard(4.0f);
  Health& h = WithHealth(Body("horse"), 10.0f);
  SceneObject& ui = Create("bar");
  auto& slider = ui.AddComponent<Slider>();
  slider.maxValue = 10.0f;
  auto& bar = ui.AddComponent<HealthBarDisplay>();
  bar.slider = &slider;
  // The listener passes hp on to the bar. The slider reads 6 after the first hit, so hp is already
  // reduced when onDamage fires.
  h.onDamage.Add([&] { bar.UpdateUI(h.hp); });
  PhysicsStep();
  EXPECT_FLOAT_EQ(slider.value(), 6.0f);
  PhysicsStep();
  PhysicsStep();
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);  // -2 shows as the bottom of the range
  bar.slider = nullptr;
  bar.UpdateUI(3.0f);  // no slider bound: nothing to show, no crash
}

}  // namespace
