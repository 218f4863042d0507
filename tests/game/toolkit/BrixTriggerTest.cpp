/*
 * Checks a tagged trigger zone by moving a sphere in and out of a static box and counting enter,
 * stay and exit calls. The counts come from real physics steps, so every move must be followed by
 * some frames before they are read. The tests cover single use with reset, repeated use and a
 * visitor with another tag.
 */
#include "game/toolkit/BrixTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using BRIXTOOLS::Gameplay::EventSystem::BrixTrigger;
using engine::SceneObject;
using engine::Vec3;

namespace {

class BrixTriggerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject& zone = Create("zone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    box.isStatic = true;
    trigger = &zone.AddComponent<BrixTrigger>();
    trigger->targetTag = "Player";
    trigger->onTriggerEnter.Add([this] { ++enters; });
    trigger->onTriggerStay.Add([this] { ++stays; });
    trigger->onTriggerExit.Add([this] { ++exits; });
  }
  SceneObject& Visitor(const std::string& tag) {
    SceneObject& o = Create("visitor");
    o.SetTag(tag);
    // Visitors start outside, so that entering is always a move a test makes itself.
    o.SetPosition(kOutside);
    o.AddComponent<engine::SphereCollider>().radius = 0.5f;
    return o;
  }
  void PassThrough(SceneObject& o) {
    o.SetPosition({0, 0, 0});
    Step(3);
    o.SetPosition(kOutside);
    Step(3);
  }
  // The box is 4 wide and the sphere's radius is 0.5, so 20 units away is well clear of contact.
  static constexpr Vec3 kOutside{20, 0, 0};
  BrixTrigger* trigger = nullptr;
  int enters = 0, stays = 0, exits = 0;
};

TEST_F(BrixTriggerTest, OnceUsedUpAtTheFirstExitUntilReset) {
  trigger->triggerOnce = true;
  SceneObject& player = Visitor("Player");
  player.SetPosition({0, 0, 0});
  Step(3);
  EXPECT_EQ(enters, 1);
  EXPECT_GT(stays, 0);
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(trigger->hasTriggered);  // enter and stay do not use it up

  player.SetPosition(kOutside);
  Step(3);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(trigger->hasTriggered);

  int staysBefore = stays;
  // A used-up trigger ignores the whole pass, stay included, so all three counts hold.
  PassThrough(player);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(stays, staysBefore);
  EXPECT_EQ(exits, 1);

  // The reset allows one more full pass, taking enters and exits from 1 to 2.
  trigger->ResetTrigger();
  PassThrough(player);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 2);
}

TEST_F(BrixTriggerTest, WithoutOnceEveryPassRuns) {
  SceneObject& player = Visitor("Player");
  PassThrough(player);
  PassThrough(player);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 2);
  EXPECT_FALSE(trigger->hasTriggered);
}

TEST_F(BrixTriggerTest, AnObjectWithoutTheTagRunsNothing) {
  trigger->triggerOnce = true;
  PassThrough(Visitor("Untagged"));
  // The counts only ever go up from zero, so a zero sum means each of them is zero.
  EXPECT_EQ(enters + stays + exits, 0);
  EXPECT_FALSE(trigger->hasTriggered);
}

}  // namespace
