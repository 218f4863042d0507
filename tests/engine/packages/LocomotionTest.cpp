#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/packages/locomotion/MountedRider.h"
#include "engine/packages/paths/WaypointFollower.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class LocomotionTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject& g = Create("ground");
    g.AddComponent<MeshCollider>().SetQuad({400, 400});
  }
  AnimalController& Horse(const char* name, Vec3 at, float yaw = 0.0f) {
    SceneObject& h = Create(name);
    h.SetPosition(at);
    h.SetEulerAngles({0, yaw, 0});
    auto& body = h.AddComponent<CapsuleCollider>();
    body.radius = 0.5f;
    body.height = 2.0f;
    body.center = {0, 1, 0};
    return h.AddComponent<AnimalController>();
  }
  BoxCollider& Wall(Vec3 at, Vec3 size) {
    SceneObject& w = Create("wall");
    w.SetPosition(at);
    auto& b = w.AddComponent<BoxCollider>();
    b.size = size;
    b.isStatic = true;
    return b;
  }
};

struct PaceCase {
  float forwardSpeed, positionalSpeed;
  bool sprint;
  float expected;  // units per second
};

// Listings and failures show the case as its numbers, not its bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
  *os << "forward " << c.forwardSpeed << ", speed " << c.positionalSpeed << (c.sprint ? ", sprinting" : "")
      << " -> " << c.expected;
}

std::string PaceName(const ::testing::TestParamInfo<PaceCase>& info) {
  const PaceCase& c = info.param;
  std::string text = std::string(c.forwardSpeed < 0.0f ? "backward " : "forward ") +
                     std::to_string(int(std::lround(std::fabs(c.forwardSpeed) * 100))) + " percent at " +
                     std::to_string(int(std::lround(c.positionalSpeed))) + (c.sprint ? " sprinting" : "");
  return testing_support::CaseName(text, info.index);
}

class PaceTest : public LocomotionTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, RunsAtPositionalSpeedTimesForwardSpeedTimesSprint) {
  const PaceCase& c = GetParam();
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetInputAxis({0, 0, 1});
  a.SetSprint(c.sprint);
  a.SetCustomSpeed({c.forwardSpeed, c.positionalSpeed, 120.0f, 1.0f});  // no inertia: at pace at once
  EXPECT_NEAR(a.groundSpeed(), c.expected, 1e-4f);
  StepSeconds(1.0f);
  EXPECT_NEAR(a.sceneObject().position().z, c.expected, c.expected * 0.03f + 0.01f);
  EXPECT_NEAR(a.sceneObject().position().x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaceTest,
                         ::testing::Values(PaceCase{1.0f, 8.0f, false, 8.0f}, PaceCase{0.8f, 8.0f, false, 6.4f},
                                           PaceCase{1.0f, 10.0f, false, 10.0f}, PaceCase{1.2f, 9.0f, true, 16.2f},
                                           PaceCase{-0.5f, 8.0f, false, 0.0f}),
                         PaceName);

TEST_F(LocomotionTest, CustomSpeedModeSwitchesBetweenTheCustomAndTheGaitSetting) {
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, 4.0f, 90.0f, 1.0f});
  EXPECT_TRUE(a.customSpeedMode());
  EXPECT_FLOAT_EQ(a.currentSpeed().positionalSpeed, 4.0f);
  a.SetCustomSpeedMode(false);
  EXPECT_FLOAT_EQ(a.currentSpeed().positionalSpeed, a.gaits[a.gait].speed.positionalSpeed);
  EXPECT_FLOAT_EQ(a.groundSpeed(), 4.0f);  // eases toward the gait's pace instead of jumping
  StepSeconds(2.0f);
  EXPECT_NEAR(a.groundSpeed(), a.gaits[a.gait].speed.positionalSpeed, 1e-3f);

  // Keeping inertia eases in as well.
  a.SetCustomSpeed({1.0f, 2.0f, 90.0f, 1.0f}, true);
  EXPECT_GT(a.groundSpeed(), 2.0f);
}

TEST_F(LocomotionTest, SprintNeedsPermissionAndForbiddingCutsIt) {
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetSprint(true);
  EXPECT_TRUE(a.isSprinting());
  a.SetSprintAllowed(false);
  EXPECT_FALSE(a.isSprinting());
  a.SetSprint(true);
  EXPECT_FALSE(a.isSprinting());
  a.SetSprintAllowed(true);
  EXPECT_FALSE(a.isSprinting());  // a cut sprint does not come back by itself
  a.SetSprint(true);
  EXPECT_TRUE(a.isSprinting());
  a.SetSprint(false);
  EXPECT_FALSE(a.isSprinting());
}

TEST_F(LocomotionTest, GaitParametersReachTheAnimatorOfTheModel) {
  AnimalController& a = Horse("h", {0, 0, 0});
  Animator& anim = a.sceneObject().CreateChild("model").AddComponent<Animator>();
  a.SetInputAxis({-0.5f, 0, 1});
  a.SetSprint(true);
  a.SetCustomSpeed({1.0f, 8.0f, 90.0f, 1.3f});  // at the sprinting pace at once
  Step(2);
  EXPECT_NEAR(anim.GetFloat("Forward"), 8.0f * 1.5f / a.gaits.front().speed.positionalSpeed, 1e-3f);
  EXPECT_FLOAT_EQ(anim.GetFloat("Turn"), -0.5f);
  EXPECT_FLOAT_EQ(anim.GetFloat("AnimSpeed"), 1.3f);
  EXPECT_TRUE(anim.GetBool("Sprint"));
  EXPECT_TRUE(anim.GetBool("Grounded"));
  a.SetEnabled(false);
  EXPECT_FLOAT_EQ(anim.GetFloat("Forward"), 0.0f);
  EXPECT_FALSE(anim.GetBool("Sprint"));
}

TEST_F(LocomotionTest, ADisabledControllerHoldsTheHorseStill) {
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetInputAxis({1, 0, 1});
  a.SetCustomSpeed({1.0f, 8.0f, 90.0f, 1.0f});
  a.SetSprint(true);
  a.SetEnabled(false);
  EXPECT_FALSE(a.isSprinting());
  Quat before = a.sceneObject().rotation();
  StepSeconds(1.0f);
  EXPECT_EQ(a.sceneObject().position(), Vec3(0.0f));
  EXPECT_EQ(a.sceneObject().rotation(), before);
  a.SetEnabled(true);
  EXPECT_FLOAT_EQ(a.groundSpeed(), 0.0f);  // starts from standing
  StepSeconds(0.5f);
  EXPECT_GT(glm::length(a.sceneObject().position()), 1.0f);
}

TEST_F(LocomotionTest, SidewaysInputTurnsAtTheTurnRate) {
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetCustomSpeed({1.0f, 0.0f, 90.0f, 1.0f});
  a.SetInputAxis({1, 0, 0});
  StepSeconds(1.0f);
  EXPECT_NEAR(a.sceneObject().eulerAngles().y, 90.0f, 2.0f);  // to the right
  EXPECT_NEAR(a.animation().turn, 1.0f, 1e-6f);
}

TEST_F(LocomotionTest, StaysOnTheGroundAsItRises) {
  SceneObject& step = Create("step");
  step.SetPosition({0, 0.4f, 10});
  auto& m = step.AddComponent<MeshCollider>();
  m.SetQuad({10, 10});
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, 8.0f, 90.0f, 1.0f});
  StepSeconds(1.5f);
  EXPECT_NEAR(a.sceneObject().position().y, 0.4f, 1e-3f);
  EXPECT_TRUE(a.isGrounded());
}

TEST_F(LocomotionTest, AFenceStopsAHorseHeadOnAndItSlidesAlongItAtAnAngle) {
  Wall({0, 1, 10}, {100, 2, 0.5f});  // near face at z 9.75
  AnimalController& straight = Horse("straight", {-10, 0, 0});
  AnimalController& slanted = Horse("slanted", {5, 0, 0}, 45.0f);
  for (auto* a : {&straight, &slanted}) {
    a->SetInputAxis({0, 0, 1});
    a->SetCustomSpeed({1.0f, 10.0f, 90.0f, 1.0f});
    a->blockingLayers = Physics::kDefaultRaycastLayers;
  }
  StepSeconds(3.0f);
  EXPECT_LT(straight.sceneObject().position().z, 9.75f - 0.45f);
  EXPECT_GT(straight.sceneObject().position().z, 9.0f);
  EXPECT_LT(slanted.sceneObject().position().z, 9.75f - 0.45f);
  EXPECT_GT(slanted.sceneObject().position().x, 15.0f);  // kept moving along the fence
}

// Two horses at the same angle into a fence: the one that loses pace rubbing along it ends up
// behind; in the open it runs at its full pace.
TEST_F(LocomotionTest, RubbingAlongAFenceCostsTheScrapeShareOfThePace) {
  Wall({0, 1, 10}, {200, 2, 0.5f});
  AnimalController& smooth = Horse("smooth", {0, 0, 0}, 30.0f);
  AnimalController& scraped = Horse("scraped", {-0.01f, 0, 0}, 30.0f);
  for (auto* a : {&smooth, &scraped}) {
    a->SetInputAxis({0, 0, 1});
    a->SetCustomSpeed({1.0f, 10.0f, 90.0f, 1.0f});
  }
  scraped.scrapeSlowdown = 0.3f;
  StepSeconds(0.5f);
  EXPECT_FALSE(scraped.isScraping()) << "not at the fence yet";
  EXPECT_NEAR(scraped.groundSpeed(), 10.0f, 1e-3f);
  StepSeconds(4.0f);
  EXPECT_TRUE(scraped.isScraping());
  EXPECT_NEAR(scraped.groundSpeed(), 7.0f, 0.05f);
  EXPECT_NEAR(smooth.groundSpeed(), 10.0f, 1e-3f);
  EXPECT_LT(scraped.sceneObject().position().x, smooth.sceneObject().position().x - 3.0f);
}

struct ContactCounter : Component {
  int contacts = 0;  // with anything but the ground
  Collider* last = nullptr;
  void OnContactEntered(const Contact& c) override {
    if (c.collider->shape() == ColliderShape::Mesh) return;
    ++contacts;
    last = c.collider;
  }
};

TEST_F(LocomotionTest, AHorseStoppedByAnObstacleTouchesItOnce) {
  BoxCollider& w = Wall({0, 1, 6}, {4, 2, 1});
  AnimalController& a = Horse("h", {0, 0, 0});
  auto& counter = a.sceneObject().AddComponent<ContactCounter>();
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, 8.0f, 90.0f, 1.0f});
  StepSeconds(2.0f);
  EXPECT_EQ(counter.contacts, 1);
  EXPECT_EQ(counter.last, &w);
}

TEST_F(LocomotionTest, AFenceOnANonBlockingLayerIsRunThrough) {
  BoxCollider& w = Wall({0, 1, 10}, {40, 2, 0.5f});
  w.sceneObject().SetLayer(5);
  AnimalController& a = Horse("h", {0, 0, 0});
  a.blockingLayers = ~LayerMask::Of(5);
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, 10.0f, 90.0f, 1.0f});
  StepSeconds(2.0f);
  EXPECT_GT(a.sceneObject().position().z, 15.0f);
}

// Fences as the race tracks build them: a row of separate panels, or one long mesh wall. Each
// runs along x with its near face at z = kFace, the horse on the z < kFace side.
enum class FenceKind { TouchingPanels, GappedPanels, MeshWall };

const char* KindName(FenceKind kind) {
  switch (kind) {
    case FenceKind::TouchingPanels: return "TouchingPanels";
    case FenceKind::GappedPanels: return "GappedPanels";
    case FenceKind::MeshWall: return "MeshWall";
  }
  return "Unknown";
}

void PrintTo(FenceKind kind, std::ostream* os) { *os << KindName(kind); }
constexpr float kFace = 10.0f;

class FenceTest : public LocomotionTest {
 protected:
  void BuildFence(FenceKind kind) {
    if (kind == FenceKind::MeshWall) {
      // A thin slab of long triangles, ten units a segment, from x -20 to 200.
      std::vector<Vec3> v;
      std::vector<int> idx;
      for (float x = -20.0f; x <= 200.0f; x += 10.0f)
        for (float z : {kFace, kFace + 0.2f})
          for (float y : {0.0f, 2.0f}) v.push_back({x, y, z});
      for (int i = 0; i + 4 < static_cast<int>(v.size()); i += 4) {
        int n0 = i, n1 = i + 1, f0 = i + 2, f1 = i + 3, m0 = i + 4, m1 = i + 5, g0 = i + 6, g1 = i + 7;
        idx.insert(idx.end(), {n0, m0, m1, n0, m1, n1});  // near face
        idx.insert(idx.end(), {f0, g1, g0, f0, f1, g1});  // far face
        idx.insert(idx.end(), {n1, m1, g1, n1, g1, f1});  // top
      }
      SceneObject& w = Create("meshWall");
      w.AddComponent<MeshCollider>().SetMesh(std::move(v), std::move(idx));
      return;
    }
    float gap = kind == FenceKind::GappedPanels ? 0.05f : 0.0f;
    for (float x = -20.0f; x < 200.0f; x += 2.5f + gap)
      Wall({x + 1.25f, 1.0f, kFace + 0.1f}, {2.5f, 2.0f, 0.2f});
  }
};

struct ShallowCase {
  FenceKind kind;
  float angle;         // degrees the heading points into the fence
  float start = 0.1f;  // gap between the body and the fence at the start; negative: inside it
};

void PrintTo(const ShallowCase& c, std::ostream* os) {
  *os << KindName(c.kind) << " at " << c.angle << " degrees from " << c.start;
}

std::string ShallowName(const ::testing::TestParamInfo<ShallowCase>& info) {
  const ShallowCase& c = info.param;
  std::string text = std::string(KindName(c.kind)) + " " + std::to_string(int(std::lround(c.angle))) + " degrees" +
                     (c.start < 0.0f ? " from inside" : "");
  return testing_support::CaseName(text, info.index);
}

class ShallowFenceTest : public FenceTest, public ::testing::WithParamInterface<ShallowCase> {};

TEST_P(ShallowFenceTest, PressingIntoItAtAShallowAngleKeepsSlidingAlongItAndCanTurnAway) {
  const ShallowCase& c = GetParam();
  BuildFence(c.kind);
  constexpr float kSpeed = 10.0f, kSeconds = 6.0f;
  // Heading mostly along +x, from just off the fence (or pressed into it, as after a shove).
  AnimalController& a = Horse("h", {0, 0, kFace - 0.5f - c.start}, 90.0f - c.angle);
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, kSpeed, 90.0f, 1.0f});
  SceneObject& o = a.sceneObject();
  float nearest = 1e9f, lastX = o.position().x;
  int stuckFrames = 0;
  for (int f = 0; f < static_cast<int>(kSeconds * 60); ++f) {
    Step();
    nearest = std::min(nearest, kFace - o.position().z);
    stuckFrames = o.position().x - lastX < 0.01f ? stuckFrames + 1 : 0;
    ASSERT_LT(stuckFrames, 30) << "stopped dead at x " << o.position().x;
    lastX = o.position().x;
  }
  EXPECT_GT(o.position().x, 0.7f * kSpeed * kSeconds);
  if (c.start >= 0.0f) {
    EXPECT_GT(nearest, a.bodyRadius - 0.05f) << "into the fence";
  }
  EXPECT_GT(kFace - o.position().z, a.bodyRadius - 0.02f) << "still inside the fence";
  EXPECT_LT(o.position().z, kFace);

  // Steered away (to the right while heading +x, toward -z) it leaves the fence.
  a.SetInputAxis({1, 0, 1});
  StepSeconds(1.5f);
  EXPECT_LT(o.position().z, kFace - 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShallowFenceTest,
    ::testing::Values(ShallowCase{FenceKind::TouchingPanels, 5}, ShallowCase{FenceKind::TouchingPanels, 10},
                      ShallowCase{FenceKind::TouchingPanels, 20}, ShallowCase{FenceKind::GappedPanels, 5},
                      ShallowCase{FenceKind::GappedPanels, 12}, ShallowCase{FenceKind::GappedPanels, 20},
                      ShallowCase{FenceKind::MeshWall, 5}, ShallowCase{FenceKind::MeshWall, 10},
                      ShallowCase{FenceKind::MeshWall, 20}, ShallowCase{FenceKind::TouchingPanels, 10, -0.2f},
                      ShallowCase{FenceKind::MeshWall, 10, -0.2f}),
    ShallowName);

class HeadOnFenceTest : public FenceTest, public ::testing::WithParamInterface<FenceKind> {};

TEST_P(HeadOnFenceTest, HeadOnAtAPanelSeamOrAMeshJointItStopsWithoutPassingThrough) {
  BuildFence(GetParam());
  // At x 0 the panel rows have a seam, the mesh wall a segment joint.
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetInputAxis({0, 0, 1});
  a.SetCustomSpeed({1.0f, 12.0f, 90.0f, 1.0f});
  a.SetSprint(true);
  StepSeconds(3.0f);
  Vec3 p = a.sceneObject().position();
  EXPECT_LT(p.z, kFace - a.bodyRadius + 0.05f);
  EXPECT_GT(p.z, kFace - a.bodyRadius - 0.3f);
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeadOnFenceTest,
                         ::testing::Values(FenceKind::TouchingPanels, FenceKind::GappedPanels, FenceKind::MeshWall),
                         [](const auto& info) { return std::string(KindName(info.param)); });

class NavigationTest : public LocomotionTest {
 protected:
  AINavigationControl& Agent(AnimalController& a, int priority) {
    auto& c = a.sceneObject().CreateChild("agent").AddComponent<AINavigationControl>();
    c.SetAvoidancePriority(priority);
    return c;
  }
};

TEST_F(NavigationTest, ChasesATargetMovingRoundALoopAndKeepsUpWithIt) {
  SceneObject& mover = Create("mover");
  auto& path = mover.AddComponent<WaypointFollower>();
  path.points = {{0, 0, 20}, {40, 0, 20}, {40, 0, 60}, {0, 0, 60}};
  path.speed = 6.0f;
  mover.SetPosition(path.points[0]);
  SceneObject& target = mover.CreateChild("target");
  AnimalController& a = Horse("h", {0, 0, 0}, 180.0f);  // starts facing away
  a.SetCustomSpeed({1.0f, 9.0f, 120.0f, 1.0f});
  AINavigationControl& ai = Agent(a, 10);
  ai.SetTarget(&target);
  ai.MoveToTarget();
  path.StartMoving();
  float closest = 1e9f;
  for (int s = 0; s < 30; ++s) {  // 30 s: more than a lap of the target
    StepSeconds(1.0f);
    if (s <= 10) continue;
    closest = std::min(closest, ai.remainingDistance());
    EXPECT_LT(ai.remainingDistance(), 6.0f) << "fell behind at " << s << " s";
  }
  EXPECT_GE(path.loopsCompleted(), 1);
  EXPECT_LE(closest, ai.stoppingDistance + 0.5f);
}

TEST_F(NavigationTest, GoesRoundAWallAlongTheNavigationMesh) {
  Wall({0, 1, 0}, {30, 2, 1});  // square across the way: sliding alone would stall against it
  SceneObject& target = Create("target");
  target.SetPosition({0, 0, 10});
  AnimalController& a = Horse("h", {0, 0, -10});
  a.SetCustomSpeed({1.0f, 8.0f, 120.0f, 1.0f});
  NavMeshSettings coarse;  // the fixture's ground is large; coarse cells keep the build quick
  coarse.cellSize = 0.6f;
  ASSERT_TRUE(NavMesh::Build(coarse));
  AINavigationControl& ai = Agent(a, 10);
  ai.SetTarget(&target);
  ai.MoveToTarget();
  StepSeconds(12.0f);
  EXPECT_TRUE(ai.hasArrived()) << ai.remainingDistance();
}

TEST_F(NavigationTest, ADisabledOrStoppedControlLetsGoOfTheHorse) {
  AnimalController& a = Horse("h", {0, 0, 0});
  SceneObject& target = Create("target");
  target.SetPosition({0, 0, 50});
  AINavigationControl& ai = Agent(a, 10);
  ai.SetTarget(&target);
  ai.MoveToTarget();
  Step(2);
  EXPECT_GT(a.inputAxis().z, 0.0f);
  ai.SetEnabled(false);
  EXPECT_EQ(a.inputAxis(), Vec3(0.0f));
  a.SetInputAxis({0.1f, 0, 1});  // the player steers now
  Step(3);
  EXPECT_FLOAT_EQ(a.inputAxis().x, 0.1f);
}

TEST_F(NavigationTest, TheHigherPriorityValueGivesWayToTheLower) {
  SceneObject& target = Create("target");
  target.SetPosition({0, 0, 200});
  AnimalController& lead = Horse("lead", {0, 0, 8});
  AnimalController& chaser = Horse("chaser", {0, 0, 0});
  lead.SetCustomSpeed({1.0f, 4.0f, 120.0f, 1.0f});
  chaser.SetCustomSpeed({1.0f, 9.0f, 120.0f, 1.0f});
  AINavigationControl& leadAi = Agent(lead, 5);
  AINavigationControl& chaserAi = Agent(chaser, 80);
  for (auto* ai : {&leadAi, &chaserAi}) {
    ai->SetTarget(&target);
    ai->MoveToTarget();
  }
  float closest = 1e9f, leadDrift = 0.0f;
  for (int f = 0; f < 60 * 8; ++f) {
    Step();
    closest = std::min(closest, Distance(lead.sceneObject().position(), chaser.sceneObject().position()));
    leadDrift = std::max(leadDrift, std::abs(lead.sceneObject().position().x));
  }
  EXPECT_GT(chaser.sceneObject().position().z, lead.sceneObject().position().z);  // it got past
  EXPECT_GT(closest, 1.0f);  // never ran through it
  EXPECT_LT(leadDrift, 0.05f);  // right of way: the lead keeps its line
}

TEST_F(LocomotionTest, ARiderAnswersItsMountAndSitsOnIt) {
  AnimalController& a = Horse("h", {3, 0, 0});
  SceneObject& rider = Create("rider");
  auto& r = rider.AddComponent<MountedRider>();
  EXPECT_EQ(r.mount(), nullptr);
  r.Mount(a);
  EXPECT_EQ(r.mount(), &a.sceneObject());
  Step();
  EXPECT_NEAR(Distance(rider.position(), Vec3(3, 1.4f, 0)), 0.0f, 1e-4f);
  SceneObject& child = a.sceneObject().CreateChild("seat").CreateChild("childRider");
  EXPECT_EQ(child.AddComponent<MountedRider>().mountAnimal(), &a);  // finds the animal it sits under
  Destroy(a.sceneObject());
  Step();
  EXPECT_EQ(r.mount(), nullptr);
}

// A rider carried in its mount's tree is left where it is; taken out of it, it sits on the seat
// from the next frame, and put back in, it is carried again.
TEST_F(LocomotionTest, ARiderTakenOutOfItsMountsTreeFollowsTheSeat) {
  AnimalController& a = Horse("h", {3, 0, 0});
  SceneObject& seat = a.sceneObject().CreateChild("seat");
  seat.SetLocalPosition({0, 2, 0});
  SceneObject& rider = seat.CreateChild("rider");
  auto& r = rider.AddComponent<MountedRider>();
  Step();
  EXPECT_NEAR(Distance(rider.position(), Vec3(3, 2, 0)), 0.0f, 1e-4f) << "carried, not put on the seat";
  rider.SetParent(nullptr);
  Step();
  EXPECT_NEAR(Distance(rider.position(), Vec3(3, 1.4f, 0)), 0.0f, 1e-4f);
  rider.SetParent(&seat, false);
  rider.SetLocalPosition({0, 0.5f, 0});
  Step();
  EXPECT_NEAR(Distance(rider.position(), Vec3(3, 2.5f, 0)), 0.0f, 1e-4f) << "carried again";
  EXPECT_EQ(r.mountAnimal(), &a);
}

// Steering and bodies keeping apart ask for the animals near them: whatever has moved (by its
// own steps within the frame, or by being placed), the answer is exactly the animals within
// reach, in the order of the running list, for a small herd and for one sorted into cells.
// At three frames a second one frame's stride turns a quick horse 54°: the control asks for no more
// than the angle to its aim, so the horse swings onto its line instead of past it and back.
class LongFrameNavigationTest : public NavigationTest {
 protected:
  Options MakeOptions() override {
    Options o = NavigationTest::MakeOptions();
    o.fixedDt = 0.3;
    return o;
  }
};

TEST_F(LongFrameNavigationTest, TurnsOntoItsAimWithoutSwingingPastIt) {
  SceneObject& target = Create("target");
  target.SetPosition({60, 0, 100});  // about 31° to the right of the horse's heading
  AnimalController& a = Horse("h", {0, 0, 0});
  a.SetCustomSpeed({1.0f, 9.0f, 180.0f, 1.0f});
  AINavigationControl& ai = Agent(a, 10);
  ai.SetTarget(&target);
  ai.MoveToTarget();
  auto offAim = [&] {
    Vec3 to = target.position() - a.sceneObject().position();
    Vec3 f = a.sceneObject().forward();
    return glm::degrees(std::atan2(f.x * to.z - f.z * to.x, f.x * to.x + f.z * to.z));
  };
  float first = offAim();
  ASSERT_GT(std::abs(first), 20.0f);
  float sign = first > 0.0f ? 1.0f : -1.0f;
  for (int i = 0; i < 12; ++i) {
    Step();
    EXPECT_GT(offAim() * sign, -2.0f) << "swung past its aim at frame " << i;
  }
  EXPECT_LT(std::abs(offAim()), 2.0f) << "settled on its aim";
}

class NearTest : public LocomotionTest, public ::testing::WithParamInterface<int> {};

TEST_P(NearTest, AreExactlyTheAnimalsWithinReachInRunningOrder) {
  std::vector<AnimalController*> herd;
  for (int i = 0; i < GetParam(); ++i) {
    float a = float(i) * 2.3999f;
    herd.push_back(&Horse(("h" + std::to_string(i)).c_str(), {std::cos(a) * float(i), 0, std::sin(a) * float(i)}, float(i * 37)));
    herd.back()->SetInputAxis({0, 0, 1});
  }
  auto check = [&](const char* when) {
    std::vector<AnimalController*> near;
    for (Vec3 at : {Vec3(0, 0, 0), Vec3(12.5f, 3, -7), Vec3(-30, 0, 22), Vec3(5.9f, 0, 6.1f)})
      for (float r : {0.5f, 4.3f, 11.0f}) {
        AnimalController::Near(at, r, near);
        std::vector<AnimalController*> within;
        for (AnimalController* a : AnimalController::All()) {
          Vec3 d = a->sceneObject().position() - at;
          if (d.x * d.x + d.z * d.z <= r * r) within.push_back(a);
        }
        EXPECT_EQ(near, within) << when << " at " << at.x << "," << at.z << " radius " << r;
      }
  };
  Step();
  check("after a frame");
  for (AnimalController* a : herd) a->Step(0.5f);  // each moves by itself inside the frame
  check("after steps");
  herd[7]->sceneObject().SetPosition({12, 0, -7});  // placed from outside
  Step();
  check("after a placement");
  herd[3]->SetEnabled(false);
  check("after one stopped");
}

// The cells at the corners of the block a query looks through are passed over when they lie
// wholly beyond the reach: an animal on the corner of its cell nearest the query, just within the
// reach, must still be found, and one just beyond it left out.
TEST_F(LocomotionTest, NearFindsAnimalsOnTheEdgeOfTheReachInTheCornerCells) {
  std::vector<AnimalController*> herd;
  for (int i = 0; i < 30; ++i)  // standing on the corners where four cells meet
    herd.push_back(&Horse(("h" + std::to_string(i)).c_str(), {float(i % 6) * 30.0f - 60.0f, 0, float(i / 6) * 30.0f - 45.0f}));
  Step();
  std::vector<AnimalController*> near;
  for (AnimalController* a : herd)
    for (Vec3 off : {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1)})
      for (float r : {4.3f, 7.9f})
        for (float edge : {-2e-4f, 2e-4f}) {  // just within the reach, just beyond it
          Vec3 at = a->sceneObject().position() + off * ((r + edge) / std::sqrt(2.0f));
          AnimalController::Near(at, r, near);
          Vec3 d = a->sceneObject().position() - at;
          bool within = d.x * d.x + d.z * d.z <= r * r;
          EXPECT_EQ(std::find(near.begin(), near.end(), a) != near.end(), within)
              << a->sceneObject().name() << " off " << off.x << "," << off.z << " radius " << r << " edge " << edge;
        }
}

// Putting an animal on the ground sets its position through its parent's inverse, which can
// nudge it by a rounding step across a cell line; the grid must follow that move as well.
TEST_F(LocomotionTest, NearFollowsAnAnimalTheGroundPutsAcrossACellLine) {
  SceneObject& field = Create("field");
  field.SetPosition({100.3f, 0, 57.1f});
  field.SetEulerAngles({0, 17.0f, 0});
  auto cellOf = [](float v) { return std::floor(v / 6.0f); };  // the grid's cells are 6 m wide
  // A place just by a cell line where the put on the ground (at height 0) crosses the line.
  SceneObject& probe = field.CreateChild("probe");
  Vec3 at{0.0f};
  for (int k = 3; k < 40 && at.x == 0.0f; ++k)
    for (float x = std::nextafter(6.0f * float(k), 0.0f), i = 0; i < 6 && at.x == 0.0f; ++i, x = std::nextafter(x, 1e9f)) {
      probe.SetPosition({x, 0.4f, 5.0f});
      Vec3 was = probe.position();
      probe.SetPosition({was.x, 0.0f, was.z});
      if (cellOf(probe.position().x) != cellOf(was.x)) at = {x, 0.4f, 5.0f};
    }
  ASSERT_NE(at.x, 0.0f) << "no place found where the put crosses a cell line";
  std::vector<AnimalController*> herd;
  for (int i = 0; i < 30; ++i) {  // a herd large enough for the grid, bodies far apart
    AnimalController& a = Horse(("h" + std::to_string(i)).c_str(), i == 0 ? at : Vec3(float(i) * 10.0f - 150.0f, 0.4f, -40.0f));
    a.sceneObject().SetParent(&field);
    a.bodyLength = 2.5f;
    a.bodyWidth = 1.0f;
    herd.push_back(&a);
  }
  herd[0]->sceneObject().SetPosition(at);  // after the others are set up: the grid is made afresh
  Step();
  // A reach that ends exactly on where the first one stands, from the side of the line it moved to.
  Vec3 now = herd[0]->sceneObject().position();
  for (float side : {-1.0f, 1.0f}) {
    Vec3 from = now + Vec3(side * 0.25f, 0, 0);
    std::vector<AnimalController*> near;
    AnimalController::Near(from, 0.25f, near);
    Vec3 d = now - from;
    bool within = d.x * d.x + d.z * d.z <= 0.25f * 0.25f;
    EXPECT_EQ(std::find(near.begin(), near.end(), herd[0]) != near.end(), within) << "looking from side " << side;
  }
}

// The grid keeps a copy of where each animal stands. An animal moved any other way than by its
// own controller (put in a starting stall, its parent moved or turned, given a new parent) must
// be found where it stands now, in the same frame, and no longer where it stood.
TEST_F(LocomotionTest, NearFindsAnAnimalMovedBehindTheGridsBackWhereItStandsNow) {
  struct Case {
    const char* name;
    void (*move)(SceneObject& horse, SceneObject& field, SceneObject& other);
  };
  const Case cases[] = {
      {"put somewhere", [](SceneObject& h, SceneObject&, SceneObject&) { h.SetPosition(h.position() + Vec3(7.0f, 0, 2.0f)); }},
      {"moved in its parent", [](SceneObject& h, SceneObject&, SceneObject&) { h.SetLocalPosition(h.localPosition() + Vec3(0, 0, 9.0f)); }},
      {"parent moved", [](SceneObject&, SceneObject& f, SceneObject&) { f.SetPosition(f.position() + Vec3(-8.0f, 0, 5.0f)); }},
      {"parent turned", [](SceneObject&, SceneObject& f, SceneObject&) { f.SetEulerAngles({0, 40.0f, 0}); }},
      {"new parent", [](SceneObject& h, SceneObject&, SceneObject& o) { h.SetParent(&o, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& field = Create("field");
    field.SetPosition({20.0f, 0, 10.0f});
    SceneObject& other = Create("other");
    other.SetPosition({-30.0f, 0, 25.0f});
    std::vector<AnimalController*> herd;
    for (int i = 0; i < 30; ++i) {  // large enough for the grid, far apart from each other
      AnimalController& a = Horse(("h" + std::to_string(i)).c_str(), {float(i) * 10.0f - 150.0f, 0, -40.0f});
      a.sceneObject().SetParent(&field);
      herd.push_back(&a);
    }
    SceneObject& moved = herd[12]->sceneObject();  // 70 m from the field's centre: a turn carries it far
    Vec3 was = moved.position();
    std::vector<AnimalController*> near;
    auto found = [&](Vec3 at) {
      AnimalController::Near(at, 0.5f, near);
      return std::find(near.begin(), near.end(), herd[12]) != near.end();
    };
    ASSERT_TRUE(found(was));  // the grid is made now, with the animal where it stood
    c.move(moved, field, other);
    Vec3 now = moved.position();
    ASSERT_GT(glm::length(now - was), 3.0f) << "the case must carry the animal into another cell";
    EXPECT_TRUE(found(now));
    EXPECT_FALSE(found(was));
    Destroy(field);  // and the herd with it
    Destroy(other);
    Step();
  }
}

// The same for animals at the top of the scene, moved twice with nothing asking for their pose in
// between: each move is counted, not only the first since the pose was last worked out.
TEST_F(LocomotionTest, NearFindsATopLevelAnimalPutSomewhereTwiceWhereItStandsNow) {
  std::vector<AnimalController*> herd;
  for (int i = 0; i < 30; ++i)
    herd.push_back(&Horse(("h" + std::to_string(i)).c_str(), {float(i) * 10.0f - 150.0f, 0, -40.0f}));
  SceneObject& moved = herd[12]->sceneObject();
  std::vector<AnimalController*> near;
  auto found = [&](Vec3 at) {
    AnimalController::Near(at, 0.5f, near);
    return std::find(near.begin(), near.end(), herd[12]) != near.end();
  };
  Vec3 was = moved.position();
  ASSERT_TRUE(found(was));  // the grid is made now, with the animal where it stood
  for (Vec3 step : {Vec3(7.0f, 0, 2.0f), Vec3(0, 0, 9.0f)}) {
    moved.SetPosition(moved.position() + step);
    EXPECT_TRUE(found(moved.position()));
    EXPECT_FALSE(found(was));
    was = moved.position();
  }
}

INSTANTIATE_TEST_SUITE_P(Herds, NearTest, ::testing::Values(10, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param > 24 ? "SortedIntoCells" : "SmallHerd";
                         });

}  // namespace
