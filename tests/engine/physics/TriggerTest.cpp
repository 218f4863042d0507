#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

// Records every collision call its object receives, as "object:call:other".
struct Recorder : Component {
  void Note(const char* what, const Collider& other) {
    gLog.push_back(sceneObject().name() + ":" + what + ":" + other.sceneObject().name());
  }
  void OnTriggerEntered(Collider& o) override { Note("enter", o); }
  void OnTriggerStaying(Collider& o) override { Note("stay", o); }
  void OnTriggerExited(Collider& o) override { Note("exit", o); }
  void OnContactEntered(const Contact& c) override {
    Note("contact", *c.collider);
    lastNormal = c.normal;
  }
  void OnContactExited(const Contact& c) override { Note("uncontact", *c.collider); }
  Vec3 lastNormal{0.0f};
};

int Count(const std::string& entry) {
  int n = 0;
  for (auto& e : gLog) n += e == entry;
  return n;
}

class TriggerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    gLog.clear();
  }
  SceneObject& Zone(Vec3 at = {0, 0, 0}) {
    SceneObject& z = Create("zone");
    z.SetPosition(at);
    auto& b = z.AddComponent<BoxCollider>();
    b.size = {4, 4, 4};
    b.isTrigger = true;
    b.isStatic = true;
    z.AddComponent<Recorder>();
    return z;
  }
  SceneObject& Ball(const char* name, Vec3 at) {
    SceneObject& o = Create(name);
    o.SetPosition(at);
    o.AddComponent<SphereCollider>().radius = 0.5f;
    o.AddComponent<Recorder>();
    return o;
  }
  void PhysicsStep(int n = 1) {
    for (int i = 0; i < n; ++i) CollisionWorld::Current().OnFixedStep();
  }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnceOnBothSides) {
  Zone();
  SceneObject& ball = Ball("ball", {0, 0, -10});
  PhysicsStep();
  EXPECT_TRUE(gLog.empty());
  ball.SetPosition({0, 0, 0});
  PhysicsStep(3);
  EXPECT_EQ(Count("zone:enter:ball"), 1);
  EXPECT_EQ(Count("ball:enter:zone"), 1);
  EXPECT_EQ(Count("zone:stay:ball"), 3);  // the entering step counts as a stay too
  EXPECT_EQ(Count("ball:stay:zone"), 3);
  EXPECT_EQ(gLog.front(), "zone:enter:ball");  // entering comes before staying
  ball.SetPosition({0, 0, 10});
  PhysicsStep(2);
  EXPECT_EQ(Count("zone:exit:ball"), 1);
  EXPECT_EQ(Count("ball:exit:zone"), 1);
  EXPECT_EQ(Count("zone:stay:ball"), 3);
}

// A long frame can carry a mover right through a thin trigger between two steps: it still goes
// in and out, once, on both sides; a jump too long to be a move (a placement) visits nothing.
TEST_F(TriggerTest, AMoverCarriedThroughAThinTriggerBetweenStepsEntersAndExitsOnce) {
  SceneObject& wall = Zone();
  wall.GetComponent<BoxCollider>()->size = {4, 4, 0.2f};
  SceneObject& ball = Ball("ball", {0, 0, -3});
  PhysicsStep();
  ball.SetPosition({0, 0, 3});  // both ends clear of the wall
  PhysicsStep();
  EXPECT_EQ(Count("zone:enter:ball"), 1);
  EXPECT_EQ(Count("ball:enter:zone"), 1);
  EXPECT_EQ(Count("zone:exit:ball"), 1);
  EXPECT_EQ(Count("ball:exit:zone"), 1);
  PhysicsStep(2);
  EXPECT_EQ(gLog.size(), 4u);  // nothing more once it is through

  gLog.clear();
  ball.SetPosition({0, 0, -2});  // back through again: a second visit
  PhysicsStep();
  EXPECT_EQ(Count("zone:enter:ball"), 1);
  ball.SetPosition({0, 0, 200});  // placed far away: not a move
  PhysicsStep();
  ball.SetPosition({0, 0, -200});
  PhysicsStep();
  EXPECT_EQ(Count("zone:enter:ball"), 1);
}

TEST_F(TriggerTest, AMoveThatEndsInsideATriggerEntersOnceAndStays) {
  Zone();
  SceneObject& ball = Ball("ball", {0, 0, -6});
  PhysicsStep();
  ball.SetPosition({0, 0, 0});
  PhysicsStep();
  EXPECT_EQ(Count("zone:enter:ball"), 1);
  EXPECT_EQ(Count("zone:exit:ball"), 0);
  EXPECT_EQ(Count("zone:stay:ball"), 1);
}

TEST_F(TriggerTest, FixedStepsOfTheRunningGameDeliverStays) {
  Zone();
  Ball("ball", {0, 0, 0});
  StepSeconds(0.2f);  // 10 fixed steps of 0.02 s
  EXPECT_EQ(Count("zone:enter:ball"), 1);
  EXPECT_NEAR(Count("zone:stay:ball"), 10, 1);
}

TEST_F(TriggerTest, DeactivationInsideTheTriggerExitsAtOnce) {
  Zone();
  SceneObject& ball = Ball("ball", {0, 0, 0});
  PhysicsStep();
  gLog.clear();
  ball.SetActive(false);
  EXPECT_EQ(Count("zone:exit:ball"), 1);
  EXPECT_EQ(Count("ball:exit:zone"), 0);  // its own object is off
  PhysicsStep(2);
  EXPECT_EQ(gLog.size(), 1u);  // no stays for an inactive object, no second exit
  ball.SetActive(true);
  PhysicsStep();
  EXPECT_EQ(Count("zone:enter:ball"), 1);
}

TEST_F(TriggerTest, DestructionInsideTheTriggerExitsWhileTheColliderStillExists) {
  Zone();
  SceneObject& ball = Ball("ball", {0, 0, 0});
  PhysicsStep();
  gLog.clear();
  Destroy(ball);
  EXPECT_EQ(Count("zone:exit:ball"), 1);
  Step();  // flushed
  PhysicsStep();
  EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(TriggerTest, TheTriggerItselfGoingAwayExitsForWhatIsInside) {
  SceneObject& zone = Zone();
  Ball("ball", {0, 0, 0});
  PhysicsStep();
  gLog.clear();
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Count("ball:exit:zone"), 1);
  EXPECT_EQ(Count("zone:exit:ball"), 1);  // the zone's other components still run
}

// Destroys whatever enters, from inside the callback.
struct Crusher : Component {
  void OnTriggerEntered(Collider& other) override { Destroy(other.sceneObject()); }
};

TEST_F(TriggerTest, ACallbackMayDestroyWhatEnteredAndOthersStillHearOfIt) {
  SceneObject& zone = Zone();
  zone.AddComponent<Crusher>();
  Ball("a", {0, 0, 0.5f});
  Ball("b", {0, 0, -0.5f});
  PhysicsStep();
  Step();
  PhysicsStep();
  EXPECT_EQ(Count("zone:exit:a"), 1);
  EXPECT_EQ(Count("zone:exit:b"), 1);
  EXPECT_EQ(Count("zone:stay:a"), 0);  // destroyed before its stay was due
  EXPECT_EQ(World::Current().FindObject("a"), nullptr);
}

TEST_F(TriggerTest, SolidCollidersReportContactOnceWithANormalTowardTheReceiver) {
  SceneObject& a = Ball("a", {0, 0, 0});
  SceneObject& b = Ball("b", {0, 0, 0.9f});
  PhysicsStep(3);
  EXPECT_EQ(Count("a:contact:b"), 1);
  EXPECT_EQ(Count("b:contact:a"), 1);
  EXPECT_EQ(Count("a:stay:b"), 0);
  EXPECT_LT(a.GetComponent<Recorder>()->lastNormal.z, -0.5f);  // pushes a away from b, along -z
  EXPECT_GT(b.GetComponent<Recorder>()->lastNormal.z, 0.5f);  // pushes b away from a, along +z
  b.SetPosition({0, 0, 5});
  PhysicsStep();
  EXPECT_EQ(Count("a:uncontact:b"), 1);
}

// A pile of bodies touching each other needs more contact pairs than the world keeps ready: every
// pair still touches, and parting still says so.
TEST_F(TriggerTest, MoreTouchingPairsThanThePoolHoldsAllReportContact) {
  constexpr int kBalls = 24;  // 276 pairs
  static_assert(kBalls * (kBalls - 1) / 2 > CollisionWorld::kContactPool);
  std::vector<SceneObject*> balls;
  for (int i = 0; i < kBalls; ++i) balls.push_back(&Ball(("b" + std::to_string(i)).c_str(), {0, 0, 0.01f * float(i)}));
  PhysicsStep(2);
  int contacts = 0;
  for (const std::string& e : gLog) contacts += e.find(":contact:") != std::string::npos;
  EXPECT_EQ(contacts, kBalls * (kBalls - 1));  // each pair, on both sides
  for (int i = 0; i < kBalls; ++i) balls[std::size_t(i)]->SetPosition({10.0f * float(i), 0, 0});
  PhysicsStep();
  int partings = 0;
  for (const std::string& e : gLog) partings += e.find(":uncontact:") != std::string::npos;
  EXPECT_EQ(partings, kBalls * (kBalls - 1));
}

TEST_F(TriggerTest, IgnoredLayerPairsAndStaticPairsAndPartsOfOneBodyStaySilent) {
  SceneObject& zone = Zone();
  zone.SetLayer(8);
  SceneObject& ball = Ball("ball", {0, 0, 0});
  ball.SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  SceneObject& wall = Create("wall");  // static, inside the static zone, clear of the ball
  wall.SetPosition({0, 0, 1.5f});
  wall.AddComponent<BoxCollider>().isStatic = true;
  wall.AddComponent<Recorder>();
  SceneObject& part = ball.CreateChild("part");
  part.SetLayer(9);
  part.AddComponent<SphereCollider>();  // overlaps its own parent's collider
  part.AddComponent<Recorder>();
  PhysicsStep(2);
  for (auto& e : gLog) ADD_FAILURE() << e;
  EXPECT_TRUE(Physics::IsLayerCollisionIgnored(9, 8));
}

// The layer matrix is asked before any contact test: an ignored pair never reaches one, and
// switching a pair (or a collider's layer) while the two overlap ends and starts their touch.
TEST_F(TriggerTest, IgnoredLayerPairsAreDroppedBeforeAnyContactTest) {
  SceneObject& a = Ball("a", {0, 0, 0});
  SceneObject& b = Ball("b", {0, 0, 0.9f});
  a.SetLayer(8);
  b.SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  PhysicsStep(2);
  EXPECT_EQ(CollisionWorld::Current().pairCount(), 0u);
  EXPECT_TRUE(gLog.empty());

  Physics::IgnoreLayerCollision(8, 9, false);
  PhysicsStep();
  EXPECT_EQ(CollisionWorld::Current().pairCount(), 1u);
  EXPECT_EQ(Count("a:contact:b"), 1);

  b.SetLayer(10);
  Physics::IgnoreLayerCollision(8, 10);
  PhysicsStep();
  EXPECT_EQ(Count("a:uncontact:b"), 1);
  EXPECT_EQ(CollisionWorld::Current().pairCount(), 0u);

  b.SetLayer(9);
  PhysicsStep();
  EXPECT_EQ(Count("a:contact:b"), 2);
}

}  // namespace
