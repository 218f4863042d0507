// Horses given a body keep out of each other's: the one behind is held to the pace of the one in
// front, two alongside shoulder apart, a push never carries a horse forward or through a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class KeepApartTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("ground").AddComponent<MeshCollider>().SetQuad({400, 400});
  }
  AnimalController& Horse(const std::string& name, Vec3 at, float pace, float length = 2.5f) {
    SceneObject& h = Create(name);
    h.SetPosition(at);
    auto& a = h.AddComponent<AnimalController>();
    a.bodyLength = length;
    a.bodyWidth = length > 0.0f ? 1.0f : 0.0f;
    a.SetInputAxis({0, 0, 1});
    a.SetCustomSpeed({1.0f, pace, 90.0f, 1.0f});
    return a;
  }
  // Steps the world, keeping the least gap between the two bodies seen after any frame.
  float RunAndWatch(const AnimalController& a, const AnimalController& b, float seconds) {
    float least = a.Clearance(b);
    for (int i = 0; i < int(seconds * 60.0f); ++i) {
      Step();
      least = std::min(least, a.Clearance(b));
    }
    return least;
  }
  // A rail along the straight, its face at x -0.9.
  void Rail() {
    SceneObject& w = Create("rail");
    w.SetPosition({-1.0f, 1.0f, 50.0f});
    auto& rail = w.AddComponent<BoxCollider>();
    rail.size = {0.2f, 2.0f, 100.0f};
    rail.isStatic = true;
  }
  static float Z(const AnimalController& a) { return a.sceneObject().position().z; }
  static float X(const AnimalController& a) { return a.sceneObject().position().x; }
};

TEST_F(KeepApartTest, AFasterHorseBehindIsHeldToThePaceOfTheOneInFront) {
  AnimalController& front = Horse("front", {0, 0, 4}, 6.0f);
  AnimalController& behind = Horse("behind", {0, 0, 0}, 10.0f);
  float least = RunAndWatch(front, behind, 3.0f);
  EXPECT_GT(least, -0.05f) << "the bodies overlapped";
  EXPECT_NEAR(Z(front), 4.0f + 18.0f, 0.5f) << "the one in front runs at its own pace, never pushed on";
  EXPECT_LT(Z(behind), Z(front) - 2.4f);
  EXPECT_GT(Z(behind), Z(front) - 2.7f) << "the one behind stays right on its tail";
  EXPECT_NEAR(X(front), 0.0f, 1e-3f);
}

TEST_F(KeepApartTest, TwoAlongsideThatOverlapMoveApartTheOneBehindGivingWayAndNoneGainingGround) {
  AnimalController& right = Horse("right", {0.2f, 0, 0.3f}, 8.0f);
  AnimalController& left = Horse("left", {-0.2f, 0, 0}, 8.0f);
  StepSeconds(0.5f);
  EXPECT_GT(left.Clearance(right), -0.05f);
  EXPECT_LT(X(left), -0.4f) << "the one behind moved off";
  EXPECT_GT(X(right), 0.15f) << "the one in front was at most shouldered";
  EXPECT_LE(Z(left), 4.0f + 0.01f);
  EXPECT_NEAR(Z(right), 4.3f, 0.01f) << "the one in front is neither pushed on nor held back";
}

TEST_F(KeepApartTest, AHorseOnTheRailStaysThereAndTheOtherMovesOff) {
  Rail();
  AnimalController& inside = Horse("inside", {-0.39f, 0, 0.2f}, 8.0f);
  AnimalController& outside = Horse("outside", {0.1f, 0, 0}, 8.0f);
  float least = RunAndWatch(inside, outside, 1.0f);
  EXPECT_GT(X(inside), -0.9f + inside.bodyRadius - 0.02f) << "pushed into the rail";
  EXPECT_GT(least, -0.6f);
  EXPECT_GT(inside.Clearance(outside), -0.05f) << "the outside horse moved off";
  EXPECT_GT(Z(inside), 7.0f) << "neither is wedged";
  EXPECT_GT(Z(outside), 7.0f);
}

// Three abreast against the rail: the middle one has nowhere to go sideways, so the pushes have
// to carry through to the outside horse, or the one behind drops back.
TEST_F(KeepApartTest, ThreeAbreastAgainstTheRailNoneOverlaps) {
  Rail();
  AnimalController& rail = Horse("rail", {-0.39f, 0, 0.0f}, 8.0f);
  AnimalController& middle = Horse("middle", {0.45f, 0, 0.4f}, 8.0f);
  AnimalController& outside = Horse("outside", {1.35f, 0, 0.8f}, 8.0f);
  outside.sceneObject().SetEulerAngles({0, -10.0f, 0});
  float least = 10.0f;
  for (int i = 0; i < 60; ++i) {
    outside.SetInputAxis({-0.2f, 0, 1});  // leaning on the other two
    Step();
    if (i >= 2) least = std::min({least, rail.Clearance(middle), middle.Clearance(outside), rail.Clearance(outside)});
  }
  EXPECT_GT(least, -0.05f);
  EXPECT_GT(X(rail), -0.9f + rail.bodyRadius - 0.02f) << "pushed into the rail";
  for (const AnimalController* h : {&rail, &middle, &outside}) EXPECT_GT(Z(*h), 4.0f) << h->sceneObject().name();
}

// Two bodies on the very same spot part the same way in every run: the one that started running
// first steps to its right, whatever their places in memory.
TEST_F(KeepApartTest, TwoOnTheVerySameSpotPartByWhichStartedFirst) {
  AnimalController& made = Horse("made first", {0, 0, 0}, 0.0f);
  AnimalController& started = Horse("started first", {0, 0, 0}, 0.0f);
  made.SetEnabled(false);  // runs again after the other
  Step();
  made.SetEnabled(true);
  Step();
  Vec3 right = started.sceneObject().right();
  float side = glm::dot(started.sceneObject().position() - made.sceneObject().position(), right);
  EXPECT_GT(side, 0.5f) << "the one that started first is on the right";
}

TEST_F(KeepApartTest, WithoutABodyHorsesRunThroughEachOther) {
  AnimalController& front = Horse("front", {0, 0, 2}, 4.0f, 0.0f);
  AnimalController& behind = Horse("behind", {0, 0, 0}, 8.0f, 0.0f);
  StepSeconds(2.0f);
  EXPECT_GT(Z(behind), Z(front) + 5.0f);
}

// A large field piled up at a start, bodies deep in each other, between two rails: the pushes
// that sort it out carry on from body to body and move bodies more than a metre within one
// horse's turn. Looking only at the bodies near each one (through the neighbour grid once the
// herd is large, the lists kept through a push, the bodies passed over as too far away for the
// pushes since to have brought them in reach) must give every body the very place that looking
// at every body gives. In one field a horse rides along on another's object, so a push of the
// one carries the other without a push of its own. In the fields thrown down at random the lists
// are found with so thin a margin that pushes outrun it all the time, also in the turn of the
// last body of a list, after which others may have come in reach.
struct PileUp {
  std::string name;
  int horses;
  bool oneCarried;
  unsigned randomSeed = 0;  // 0: in rows
  float margin = AnimalController::nearMargin;
};

void PrintTo(const PileUp& c, std::ostream* os) { *os << c.name; }

class PileUpTest : public KeepApartTest, public ::testing::WithParamInterface<PileUp> {};

TEST_P(PileUpTest, SortsItselfOutAsIfEveryBodyWereLookedAt) {
  const PileUp& c = GetParam();
  auto run = [&](bool wholeHerd) {
    Rail();
    SceneObject& outer = Create("outer rail");
    outer.SetPosition({6.0f, 1.0f, 50.0f});
    auto& rail = outer.AddComponent<BoxCollider>();
    rail.size = {0.2f, 2.0f, 100.0f};
    rail.isStatic = true;
    std::vector<AnimalController*> herd;
    std::mt19937 rng(c.randomSeed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < c.horses; ++i) {
      if (c.randomSeed) {  // anywhere on 5 x 9 m, turned up to 20 degrees either way
        herd.push_back(&Horse("h" + std::to_string(i), {u(rng) * 5.0f - 0.5f, 0, u(rng) * 9.0f}, 4.0f + u(rng) * 8.0f));
        herd.back()->sceneObject().SetEulerAngles({0, u(rng) * 40.0f - 20.0f, 0});
        continue;
      }
      // Five abreast, rows 1.4 apart: a metre deep in each other.
      float x = float(i % 5) * 0.9f - 0.2f, z = float(i / 5) * 0.9f + float(i % 3) * 0.3f;
      herd.push_back(&Horse("h" + std::to_string(i), {x, 0, z}, 6.0f + float((i * 7) % 11) * 0.6f));
      herd.back()->sceneObject().SetEulerAngles({0, float((i * 13) % 9) - 4.0f, 0});
    }
    if (c.oneCarried) herd[7]->sceneObject().SetParent(&herd[6]->sceneObject());
    AnimalController::lookThroughWholeHerd = wholeHerd;
    const float margin = AnimalController::nearMargin;
    AnimalController::nearMargin = c.margin;
    std::vector<Vec3> places;
    for (int frame = 0; frame < 90; ++frame) {
      Step();
      for (AnimalController* a : herd) places.push_back(a->sceneObject().position());
    }
    AnimalController::lookThroughWholeHerd = false;
    AnimalController::nearMargin = margin;
    return places;
  };
  std::vector<Vec3> near = run(false);
  Restart();
  Create("ground").AddComponent<MeshCollider>().SetQuad({400, 400});
  std::vector<Vec3> every = run(true);
  ASSERT_EQ(near.size(), every.size());
  const std::size_t n = std::size_t(c.horses);
  for (std::size_t i = 0; i < near.size(); ++i)
    ASSERT_EQ(std::memcmp(&near[i], &every[i], sizeof(Vec3)), 0)
        << "horse h" << i % n << " at frame " << i / n << ": " << near[i].x << "," << near[i].z << " against "
        << every[i].x << "," << every[i].z;
}

INSTANTIATE_TEST_SUITE_P(Fields, PileUpTest,
                         ::testing::Values(PileUp{"FortyThroughTheGrid", 40, false},
                                           PileUp{"TwentyLookedThroughWhole", 20, false},
                                           PileUp{"FortyOneCarriedByAnother", 40, true},
                                           PileUp{"FortyAtRandomThinMargin", 40, false, 5, 0.05f},
                                           PileUp{"FortyAtRandomThinMarginOther", 40, false, 7, 0.05f},
                                           PileUp{"FortyAtRandomThinnerMargin", 40, false, 11, 0.01f},
                                           PileUp{"FortyAtRandomNoMargin", 40, false, 5, 0.0f}),
                         [](const ::testing::TestParamInfo<PileUp>& info) { return info.param.name; });

// The gap is worked out from each body's spine kept since it was last asked for: after a move, a
// turn, a new size or a move of the parent it must be the gap between the bodies as they are now.
TEST_F(KeepApartTest, TheGapFollowsEveryChangeOfEitherBodySinceItWasLastMeasured) {
  SceneObject& field = Create("field");
  auto& a = field.CreateChild("a").AddComponent<AnimalController>();
  a.bodyLength = 2.5f;
  a.bodyWidth = 1.0f;
  AnimalController& b = Horse("b", {1.5f, 0, 0.5f}, 0.0f);
  auto gap = [&](float expected, const char* after) {
    EXPECT_NEAR(a.Clearance(b), expected, 1e-3f) << after;
    EXPECT_NEAR(b.Clearance(a), expected, 1e-3f) << after;
  };
  gap(0.5f, "alongside");
  b.sceneObject().SetPosition({0.6f, 0, 0});
  gap(-0.4f, "a move");
  b.sceneObject().SetPosition({0, 0, 3.0f});
  gap(0.5f, "nose to tail");
  b.sceneObject().SetEulerAngles({0, 90.0f, 0});
  gap(1.25f, "a turn: crosswise ahead");
  a.bodyLength = 3.5f;
  gap(0.75f, "a longer body");
  a.bodyWidth = 2.0f;
  gap(0.75f, "a wider body");
  field.SetPosition({0, 0, -1.0f});
  gap(1.75f, "a move of the parent");
}

// Two standing bodies a hair inside each other are pushed apart in the frame; a hair apart, neither
// moves. Alongside on either side, nose to tail at either end, crosswise ahead and behind; each
// pair also turned as a whole off the axes.
struct TouchCase {
  std::string name;
  Vec3 other;      // where the second body stands, the first standing at the origin facing +z
  float otherYaw;  // and its heading, degrees
  bool touching;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchTest : public KeepApartTest, public ::testing::WithParamInterface<std::tuple<TouchCase, float>> {};

TEST_P(TouchTest, OnlyBodiesInsideEachOtherArePushed) {
  const auto& [c, turn] = GetParam();
  Quat pair = glm::angleAxis(glm::radians(turn), kUp);
  Vec3 at = pair * c.other;
  AnimalController& a = Horse("a", {0, 0, 0}, 0.0f);
  AnimalController& b = Horse("b", at, 0.0f);
  a.sceneObject().SetEulerAngles({0, turn, 0});
  b.sceneObject().SetEulerAngles({0, c.otherYaw + turn, 0});
  Step();
  bool moved = X(a) != 0.0f || Z(a) != 0.0f || X(b) != at.x || Z(b) != at.z;
  EXPECT_EQ(moved, c.touching) << "a at " << X(a) << "," << Z(a) << ", b at " << X(b) << "," << Z(b);
}

// Bodies 2.5 long and 1 wide: a core of 1.5 between two half circles of radius 0.5.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TouchTest,
    ::testing::Combine(::testing::Values(TouchCase{"AlongsideOnTheRight", {0.998f, 0, 0}, 0.0f, true},
                                         TouchCase{"AlongsideOnTheLeftAHairApart", {-1.002f, 0, 0.3f}, 0.0f, false},
                                         TouchCase{"NoseToTail", {0, 0, 2.498f}, 0.0f, true},
                                         TouchCase{"TailToNoseAHairApart", {0, 0, -2.502f}, 0.0f, false},
                                         TouchCase{"CrosswiseAhead", {0, 0, 1.748f}, 90.0f, true},
                                         TouchCase{"CrosswiseBehindAHairApart", {0, 0, -1.752f}, 90.0f, false}),
                       ::testing::Values(0.0f, 35.0f)),
    [](const ::testing::TestParamInfo<std::tuple<TouchCase, float>>& info) {
      return std::get<0>(info.param).name + (std::get<1>(info.param) == 0.0f ? "" : "TurnedOffTheAxes");
    });

// Pairs of standing bodies scattered round each other at every angle: those that overlap (by more
// than the overlap a frame may leave) are pushed in the frame, those clear of each other are not.
TEST_F(KeepApartTest, AnyTwoBodiesArePushedExactlyWhenTheyOverlap) {
  AnimalController& a = Horse("a", {0, 0, 0}, 0.0f);
  AnimalController& b = Horse("b", {0, 0, 5}, 0.0f);
  std::mt19937 rng(11u);
  std::uniform_real_distribution<float> place(-2.8f, 2.8f), yaw(0.0f, 360.0f);
  int overlapping = 0, clear = 0;
  for (int i = 0; i < 400; ++i) {
    Vec3 at{place(rng), 0.0f, place(rng)};
    a.sceneObject().SetPosition({0, 0, 0});
    a.sceneObject().SetEulerAngles({0, yaw(rng), 0});
    b.sceneObject().SetPosition(at);
    b.sceneObject().SetEulerAngles({0, yaw(rng), 0});
    float gap = a.Clearance(b);
    if (std::abs(gap) < 0.01f) continue;  // a hair inside may be left for the next frame
    Step();
    bool moved = X(a) != 0.0f || Z(a) != 0.0f || X(b) != at.x || Z(b) != at.z;
    EXPECT_EQ(moved, gap < 0.0f) << "pair " << i << ": gap " << gap;
    ++(gap < 0.0f ? overlapping : clear);
  }
  EXPECT_GT(overlapping, 50);
  EXPECT_GT(clear, 50);
}

struct GapCase {
  std::string name;
  Vec3 other;       // where the second body stands
  float otherYaw;   // and its heading, degrees
  float expected;   // gap between the bodies
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class ClearanceTest : public KeepApartTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(ClearanceTest, IsTheGapBetweenTheTwoBodiesOnTheGround) {
  const GapCase& c = GetParam();
  AnimalController& a = Horse("a", {0, 0, 0}, 0.0f);
  AnimalController& b = Horse("b", c.other, 0.0f);
  b.sceneObject().SetEulerAngles({0, c.otherYaw, 0});
  EXPECT_NEAR(a.Clearance(b), c.expected, 1e-3f);
  EXPECT_NEAR(b.Clearance(a), c.expected, 1e-3f);
}

// Bodies 2.5 long and 1 wide: a core of 1.5 between two half circles of radius 0.5.
INSTANTIATE_TEST_SUITE_P(Bodies, ClearanceTest,
                         ::testing::Values(GapCase{"NoseToTail", {0, 0, 3.0f}, 0.0f, 0.5f},
                                           GapCase{"Alongside", {1.5f, 0, 0.5f}, 0.0f, 0.5f},
                                           GapCase{"Overlapping", {0.6f, 0, 0}, 0.0f, -0.4f},
                                           GapCase{"Crosswise", {0, 0, 2.0f}, 90.0f, 0.25f}),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return info.param.name; });

}  // namespace
