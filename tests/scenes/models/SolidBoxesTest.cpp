#include <gtest/gtest.h>

#include <string>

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

}  // namespace
