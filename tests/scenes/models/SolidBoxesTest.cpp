#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "scenes/models/SolidBoxes.h"
#include "support/TestWorld.h"

using engine::Vec3;
using scenes::models::FirstSolidHit;
using scenes::models::SolidAt;
using scenes::models::SolidBoxes;

namespace {

// A banner 4 wide, 1 high and 0.2 deep at 4.5 above an object standing at z 10 and turned a
// quarter round, so the banner runs along z there.
class SolidBoxesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::SceneObject& arch = Create("Arch");
    arch.SetPosition({0, 0, 10});
    arch.SetEulerAngles({0, 90, 0});
    banner = &arch.AddComponent<SolidBoxes>();
    banner->Add({0, 4.5f, 0}, {4.0f, 1.0f, 0.2f});
    Step();
  }
  SolidBoxes* banner = nullptr;
};

struct PointCase {
  std::string name;
  Vec3 point;
  float margin;
  bool inside;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class SolidPointTest : public SolidBoxesTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(SolidPointTest, APointIsInsideTheBoxGrownByTheMargin) {
  const PointCase& c = GetParam();
  EXPECT_EQ(banner->Contains(c.point, c.margin), c.inside);
  EXPECT_EQ(SolidAt(c.point, c.margin) == banner, c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points, SolidPointTest,
                         ::testing::Values(PointCase{"Centre", {0, 4.5f, 10}, 0.0f, true},
                                           PointCase{"AlongTheTurnedBanner", {0, 4.5f, 11.9f}, 0.0f, true},
                                           PointCase{"AcrossTheTurnedBanner", {1.0f, 4.5f, 10}, 0.0f, false},
                                           PointCase{"UnderIt", {0, 3.8f, 10}, 0.0f, false},
                                           PointCase{"UnderItWithinTheMargin", {0, 3.8f, 10}, 0.3f, true}),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST_F(SolidBoxesTest, ASegmentReportsWhereItFirstEntersAndMissesWhatItPassesUnder) {
  EXPECT_NEAR(FirstSolidHit({-5, 4.5f, 10}, {5, 4.5f, 10}, 0.0f), 0.49f, 1e-3f);
  EXPECT_NEAR(FirstSolidHit({-5, 4.5f, 10}, {5, 4.5f, 10}, 0.4f), 0.45f, 1e-3f);
  EXPECT_GT(FirstSolidHit({0, 3.0f, 0}, {0, 3.0f, 20}, 0.4f), 1.0f);
  EXPECT_FLOAT_EQ(FirstSolidHit({0, 4.5f, 10}, {0, 9, 30}, 0.0f), 0.0f) << "starting inside";
}

TEST_F(SolidBoxesTest, OnlyActiveBoxesCountAndTheSkippedObjectNever) {
  EXPECT_GT(FirstSolidHit({-5, 4.5f, 10}, {5, 4.5f, 10}, 0.0f, &banner->sceneObject()), 1.0f);
  banner->sceneObject().SetActive(false);
  EXPECT_GT(FirstSolidHit({-5, 4.5f, 10}, {5, 4.5f, 10}, 0.0f), 1.0f);
  EXPECT_EQ(SolidAt({0, 4.5f, 10}, 0.0f), nullptr);
}

// Whether a set lies under the skipped object is kept until the tree changes: a set carried
// onto the skipped horse, taken off again, or under a new skipped object must follow at once.
TEST_F(SolidBoxesTest, TheSkippedObjectFollowsMovesInTheTree) {
  engine::SceneObject& horse = Create("Horse");
  engine::SceneObject& rider = horse.CreateChild("Rider");
  engine::SceneObject& arch = banner->sceneObject();
  auto hit = [&](const engine::SceneObject* skip) { return FirstSolidHit({-5, 4.5f, 10}, {5, 4.5f, 10}, 0.0f, skip); };
  EXPECT_LT(hit(&horse), 1.0f);
  arch.SetParent(&rider);  // the world pose is kept
  EXPECT_GT(hit(&horse), 1.0f) << "now carried by the skipped horse";
  EXPECT_LT(hit(&rider.CreateChild("Cap")), 1.0f) << "another skipped object, below it";
  EXPECT_GT(hit(&rider), 1.0f);
  arch.SetParent(nullptr);
  EXPECT_LT(hit(&horse), 1.0f) << "taken off again";
  EXPECT_LT(hit(&rider), 1.0f);
}

// A rail round a course is one long set of boxes, looked up by cells; it must answer exactly as
// the same set walked whole, near the rail, across it, far from it and for every margin.
TEST_F(SolidBoxesTest, ALongRailAnswersExactlyAsWhenItsBoxesAreWalkedWhole) {
  auto place = [&](const char* name) -> SolidBoxes& {
    engine::SceneObject& o = Create(name);
    o.SetPosition({3, 0.5f, -2});
    o.SetEulerAngles({0, 25, 0});
    o.SetLocalScale({1.0f, 1.2f, 1.0f});
    return o.AddComponent<SolidBoxes>();
  };
  SolidBoxes& rail = place("Rail");
  SolidBoxes& whole = place("Whole");
  whole.lookUpByCells = false;
  constexpr int kPanels = 180;
  constexpr float kRadius = 40.0f;
  for (int i = 0; i < kPanels; ++i) {
    float a0 = 6.2831853f * float(i) / kPanels, a1 = 6.2831853f * float(i + 1) / kPanels;
    Vec3 p0{kRadius * std::cos(a0), 0, kRadius * std::sin(a0)}, p1{kRadius * std::cos(a1), 0, kRadius * std::sin(a1)};
    Vec3 along = p1 - p0;
    engine::Quat turn = engine::LookRotation(glm::normalize(along));
    for (SolidBoxes* s : {&rail, &whole}) s->Add((p0 + p1) * 0.5f + Vec3(0, 0.55f, 0), {0.12f, 1.1f, glm::length(along)}, turn);
  }
  Step();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto around = [&] {
    float a = 6.2831853f * u(rng), r = u(rng) < 0.7f ? kRadius + 4.0f * (u(rng) - 0.5f) : 60.0f * u(rng);
    Vec3 local{r * std::cos(a), 2.0f * u(rng), r * std::sin(a)};
    return rail.sceneObject().TransformPoint(local);
  };
  int hits = 0, inside = 0;
  for (int i = 0; i < 4000; ++i) {
    float margin = std::vector<float>{0.0f, 0.1f, 0.4f, 1.0f}[std::size_t(i % 4)];
    Vec3 from = around(), to = u(rng) < 0.5f ? around() : from + Vec3(6 * u(rng) - 3, u(rng) - 0.5f, 6 * u(rng) - 3);
    float expected = whole.FirstHit(from, to, margin);
    bool contained = whole.Contains(from, margin);
    ASSERT_EQ(rail.FirstHit(from, to, margin), expected) << "segment " << i;
    ASSERT_EQ(rail.Contains(from, margin), contained) << "point " << i;
    hits += expected <= 1.0f;
    inside += contained;
  }
  EXPECT_GT(hits, 400);
  EXPECT_GT(inside, 20);
}

// The camera's tests over every running set pass over the sets far from the segment or point;
// the answer is what asking each set gives, also after a parent moves, a set turns and grows,
// and a set gains a box.
TEST_F(SolidBoxesTest, TestsOverEverySetAnswerAsAskingEachSet) {
  engine::SceneObject& field = Create("Field");
  std::vector<SolidBoxes*> sets{banner};
  for (int i = 0; i < 8; ++i) {
    engine::SceneObject& horse = field.CreateChild("Horse");
    horse.SetPosition({float(i % 4) * 3.0f - 4.0f, 0, float(i / 4) * 5.0f});
    horse.SetEulerAngles({0, float(i) * 40.0f, 0});
    SolidBoxes& body = horse.CreateChild("Model").AddComponent<SolidBoxes>();
    body.Add({0.0f, 1.35f, 0.1f}, {0.9f, 2.7f, 2.6f});
    body.scenery = false;
    sets.push_back(&body);
  }
  Step();
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto compare = [&](int round) {
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
      Vec3 from{16 * u(rng) - 8, 6 * u(rng), 16 * u(rng) - 4};
      Vec3 to = from + Vec3{8 * u(rng) - 4, 2 * u(rng) - 1, 8 * u(rng) - 4};
      float margin = std::vector<float>{0.0f, 0.1f, 0.4f}[std::size_t(i % 3)];
      bool sceneryOnly = i % 5 == 0;
      float expected = 2.0f;
      const SolidBoxes* at = nullptr;
      for (const SolidBoxes* s : SolidBoxes::All()) {
        if (s->scenery || !sceneryOnly) expected = std::min(expected, s->FirstHit(from, to, margin));
        if (!at && s->Contains(from, margin)) at = s;
      }
      ASSERT_EQ(FirstSolidHit(from, to, margin, nullptr, sceneryOnly), expected) << "round " << round << " segment " << i;
      ASSERT_EQ(SolidAt(from, margin), at) << "round " << round << " point " << i;
      hits += expected <= 1.0f;
    }
    EXPECT_GT(hits, 300) << "round " << round;
  };
  compare(0);
  field.SetPosition({1.5f, 0.0f, -2.0f});
  field.SetEulerAngles({0, 30, 0});
  compare(1);
  banner->sceneObject().SetLocalScale({1.5f, 2.0f, 1.0f});
  banner->Add({0, 1.0f, 1.5f}, {0.3f, 2.0f, 0.3f});
  compare(2);
}

// A small set that moves (a horse) is passed over by the ball round its position when the query
// lies beyond it; right at the farthest corners its boxes reach, grown by the margin on their own
// turned axes, under turned and unevenly scaled parents, the answer is still each set's own.
TEST_F(SolidBoxesTest, AMovingSetIsPassedOverOnlyWhereNoTestOfItCouldHit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto turn = [&] { return engine::EulerToQuat({360 * u(rng), 360 * u(rng), 360 * u(rng)}); };
  engine::SceneObject& stable = Create("Stable");
  stable.SetLocalScale({1.4f, 0.8f, 1.1f});
  std::vector<SolidBoxes*> movers;
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& horse = stable.CreateChild("Horse");
    engine::SceneObject& model = horse.CreateChild("Model");
    model.SetLocalPosition({u(rng) - 0.5f, 0.3f * u(rng), u(rng) - 0.5f});
    model.SetLocalScale({0.6f + u(rng), 0.6f + u(rng), 0.6f + u(rng)});
    SolidBoxes& body = model.AddComponent<SolidBoxes>();
    for (int k = 0; k < 1 + i % 3; ++k)
      body.Add({2 * u(rng) - 1, 2 * u(rng), 2 * u(rng) - 1}, {0.2f + u(rng), 0.2f + 2 * u(rng), 0.2f + u(rng)}, turn());
    body.scenery = false;
    movers.push_back(&body);
  }
  auto place = [&] {
    stable.SetRotation(turn());
    stable.SetPosition({20 * u(rng) - 10, 0, 20 * u(rng) - 10});
    for (SolidBoxes* s : movers) {
      engine::SceneObject& horse = *s->sceneObject().parent();
      horse.SetLocalPosition({8 * u(rng) - 4, 0, 8 * u(rng) - 4});
      horse.SetLocalRotation(turn());
    }
  };
  int hits = 0, points = 0;
  for (int round = 0; round < 40; ++round) {
    place();
    for (SolidBoxes* s : movers)
      for (const scenes::models::SolidBox& b : s->boxes)
        for (int corner = 0; corner < 8; ++corner)
          for (float margin : {0.0f, 0.4f}) {
            // The corner of the grown box, a hair inside and a hair outside.
            Vec3 half = b.size * 0.5f + margin;
            Vec3 c{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
            for (float share : {0.999f, 1.001f}) {
              Vec3 point = s->sceneObject().TransformPoint(b.center + b.rotation * (c * share));
              Vec3 from = point + Vec3{u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f};
              float expected = 2.0f;
              const SolidBoxes* at = nullptr;
              for (const SolidBoxes* each : SolidBoxes::All()) {
                expected = std::min(expected, each->FirstHit(from, point, margin));
                if (!at && each->Contains(point, margin)) at = each;
              }
              ASSERT_EQ(SolidAt(point, margin), at) << "round " << round;
              ASSERT_EQ(FirstSolidHit(from, point, margin), expected) << "round " << round;
              hits += at != nullptr;
              ++points;
            }
          }
  }
  EXPECT_GT(hits, points / 3);
  EXPECT_LT(hits, points);
}

}  // namespace
