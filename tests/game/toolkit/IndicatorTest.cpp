// The off-screen marker: where it lands for targets in front of and behind the camera, always
// `padding` pixels inside the 1280 x 720 screen.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/toolkit/Indicator.h"
#include "support/TestWorld.h"
#include "../../engine/ui/UITestSupport.h"

namespace {

using BRIXTOOLS::UI::Indicators::Indicator;
using engine::Vec2;
using engine::Vec3;

// One target and the pixel its marker should land on. Viewport coordinates run from 0 to 1 across
// the screen, so (0.5, 0.25) is (640, 180) at 1280 x 720.
struct PlacementCase {
  const char* name;
  Vec3 viewport;  // where the target projects; z < 0 is behind the camera
  Vec2 expected;  // the marker's pivot on the screen, in pixels
};

// GoogleTest finds this by argument type, so it must stay in the namespace of PlacementCase;
// otherwise failures print raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << "viewport (" << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z << ") -> screen ("
      << c.expected.x << ", " << c.expected.y << ")";
}

class IndicatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The expected pixels depend on this size. The padding is left at the component's default,
    // which they take to be 100: the limits are 1180 = 1280 - 100 and 620 = 720 - 100.
    engine::Screen::SetSize(1280, 720);
    world().BeginBatch();
    engine::SceneObject& cam = Create("MainCamera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<engine::Camera>();
    // With the camera off the origin and turned, a placement that ignored its pose would miss the
    // expected pixels.
    cam.SetPosition({3, 1, -2});
    cam.SetLocalEulerAngles({0, 30, 0});
    canvas = &ui_test::PixelCanvas(Create("Canvas"));
    engine::SceneObject& marker = ui_test::Box(*canvas, "Marker", {40, 40}, {60, 30});
    label = &ui_test::Box(marker, "Label", {0, 0}, {60, 30}).AddComponent<engine::Text>();
    indicator = &marker.AddComponent<Indicator>();
    indicator->infoText = *label;
    world().EndBatch();
  }
  // A world point that projects to the viewport point; behind the camera for z < 0.
  Vec3 Target(Vec3 viewport) const { return camera->ViewportToWorld(viewport); }

  engine::Camera* camera = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::Text* label = nullptr;
  Indicator* indicator = nullptr;
};

class IndicatorPlacementTest : public IndicatorTest, public ::testing::WithParamInterface<PlacementCase> {};

// Each viewport point is turned into a world point and the indicator projects it back. For (0.3,
// 0.6) behind the camera, inverting gives (0.7, 0.4), x is the stronger side and becomes 1, and
// (1280, 288) is clamped to (1180, 288).
TEST_P(IndicatorPlacementTest, LandsOnTheScreenInsideThePadding) {
  const PlacementCase& c = GetParam();
  indicator->SetIndicatorPosition(Target(c.viewport));
  Vec2 at = indicator->ScreenPosition();
  EXPECT_NEAR(at.x, c.expected.x, 0.05f);
  EXPECT_NEAR(at.y, c.expected.y, 0.05f);
}

// Behind the camera the projection is mirrored: a raw point (0.3, 0.6) inverts to (0.7, 0.4).
INSTANTIATE_TEST_SUITE_P(
    Targets, IndicatorPlacementTest,
    ::testing::Values(
        PlacementCase{"OnScreenStaysWhereItProjects", {0.5f, 0.25f, 10}, {640, 180}},
        PlacementCase{"OffTheRightIsClampedToThePadding", {1.6f, 0.5f, 10}, {1180, 360}},
        PlacementCase{"NearTheBottomLeftCornerStaysClearOfBothBorders", {0.02f, -0.3f, 10}, {100, 100}},
        PlacementCase{"BehindWithTheRightSideStrongerGoesToTheRightEdge", {0.3f, 0.6f, -5}, {1180, 288}},
        PlacementCase{"BehindAndFarLeftGoesToTheTopLeftCorner", {1.2f, 0.6f, -5}, {100, 620}},
        PlacementCase{"BehindStraightBackGoesToTheTopRightCorner", {0.5f, 0.5f, -5}, {1180, 620}},
        PlacementCase{"BehindBelowWithTheLowSideStrongerKeepsItsSide", {0.4f, 2.5f, -5}, {768, 100}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(IndicatorTest, EdgeFixingPushesTheStrongerPositiveSideOut) {
  EXPECT_EQ(indicator->VecFixEdge({0.7f, 0.4f, 0}), Vec3(1.0f, 0.4f, 0));
  EXPECT_EQ(indicator->VecFixEdge({-0.2f, 0.4f, 0}), Vec3(-0.2f, 1.0f, 0));
  // Strength is judged by size without the sign: -1.5 outweighs 0.4, but being negative it is not
  // pushed to 1, and the weaker 0.4 is left alone too.
  EXPECT_EQ(indicator->VecFixEdge({0.4f, -1.5f, 0}), Vec3(0.4f, -1.5f, 0));
  // A tie pushes both sides, and zero counts as positive here. That is why a target straight
  // behind the camera ends in the top right corner.
  EXPECT_EQ(indicator->VecFixEdge({0, 0, 0}), Vec3(1, 1, 0));
  // Inverting takes 1 - x and 1 - y and drops the depth.
  Vec3 inverted = indicator->VecInvert({0.3f, 0.6f, -5});
  EXPECT_FLOAT_EQ(inverted.x, 0.7f);
  EXPECT_FLOAT_EQ(inverted.y, 0.4f);
  EXPECT_EQ(inverted.z, 0.0f);
}

TEST_F(IndicatorTest, ShowsTheTextAndLandsOnThePixelOnAScaledCanvas) {
  auto& c = *canvas->GetComponent<engine::Canvas>();
  c.scaleWithScreen = true;
  // The marker's position must be converted from pixels to canvas units. The target at (0.75, 0.5)
  // is pixel (960, 360), which is (480, 180) in units of this canvas; skipping the conversion
  // would put it twice as far out.
  c.referenceResolution = {640, 360};  // two screen pixels per canvas unit
  indicator->ShowIndicatorAtWorldPosition("Leader 12 m", Target({0.75f, 0.5f, 20}));
  EXPECT_EQ(label->text(), "Leader 12 m");
  EXPECT_NEAR(indicator->ScreenPosition().x, 960.0f, 0.05f);
  EXPECT_NEAR(indicator->ScreenPosition().y, 360.0f, 0.05f);
}

TEST_F(IndicatorTest, WithoutACameraItStaysPut) {
  Vec2 before = indicator->ScreenPosition();
  // This is the scene's only camera, so nothing is left to project with and the position must
  // remain exactly the same.
  camera->SetEnabled(false);
  indicator->SetIndicatorPosition({0, 0, 100});
  EXPECT_EQ(indicator->ScreenPosition(), before);
}

}  // namespace
