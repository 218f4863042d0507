/*
 * Checks how sliders, filled images, toggles and scroll bars keep their values in range, and how
 * pointer input becomes a value. Some tests call the setters directly. Others lay out a canvas in
 * pixels, simulate the pointer and step the world so that the input is handled, then read the
 * value back. Listeners collect what was announced, which shows that a change is told once and a
 * repeated value is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestSupport.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ControlValueTest : public TestWorld {};

TEST_F(ControlValueTest, SliderClampsAndTellsOnlyRealChanges) {
  auto& s = Create("S").AddComponent<Slider>();
  s.minValue = 10;
  s.maxValue = 20;
  std::vector<float> told;
  s.onValueChanged.Add([&](float v) { told.push_back(v); });
  // The cases share one slider and run in this order, each starting from the value the previous
  // one left. Infinity clamps to the top, while NaN falls to the minimum.
  const struct {
    float in, out;
  } cases[] = {{15, 15}, {25, 20}, {-3, 10}, {std::numeric_limits<float>::quiet_NaN(), 10},
               {std::numeric_limits<float>::infinity(), 20}};
  for (auto c : cases) {
    s.SetValue(c.in);
    EXPECT_FLOAT_EQ(s.value(), c.out) << c.in;
  }
  EXPECT_EQ(told, (std::vector<float>{15, 20, 10, 20}));  // NaN to 10 while at 10 is no change
  s.SetNormalizedValue(0.25f);
  // A quarter of the way from 10 to 20.
  EXPECT_FLOAT_EQ(s.value(), 12.5f);
  s.wholeNumbers = true;
  s.SetValue(12.6f);
  EXPECT_FLOAT_EQ(s.value(), 13.0f);
  // A range moved under a value keeps reads inside it.
  s.maxValue = 11;
  // No SetValue is called here: the stored 13 is fitted to the new range when it is read.
  EXPECT_FLOAT_EQ(s.value(), 11.0f);
}

TEST_F(ControlValueTest, SliderFollowsTheDraggedPointer) {
  SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
  auto& s = ui_test::Box(canvas, "Slider", {100, 100}, {200, 20}).AddComponent<Slider>();
  Step();
  // The box spans x from 100 to 300, so a press at 150 is 50 of 200 pixels along, or 0.25 of the
  // default range.
  Input::SimulatePointerButton(0, true, {150, 110});
  Step();
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  Input::SimulatePointerMove({500, 110});  // past the end: clamped
  Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  Input::SimulatePointerButton(0, false);
  Step();
  s.interactable = false;
  // On a working slider this tap would set 0.1; switched off, it keeps 1.0.
  Input::SimulateTap({120, 110});
  Step(2);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

// A knob kept inside stays in its box at both ends and sits in the middle at the middle value;
// the pointer at either end asks for the end value.
TEST_F(ControlValueTest, AKnobKeptInsideStaysInItsBoxAtFullTravel) {
  SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
  SceneObject& box = ui_test::Box(canvas, "Slider", {100, 100}, {200, 20});
  auto& s = box.AddComponent<Slider>();
  s.minValue = -1.0f;
  s.maxValue = 1.0f;
  SceneObject& knob = box.CreateChild("Handle");
  auto& knobRect = knob.AddComponent<ScreenRect>();
  knobRect.sizeDelta = {26.0f, 0.0f};
  s.handleRect = knobRect;
  s.keepHandleInside = true;
  // The knob is 26 wide in a box of 200, so its centre travels from 113 to 287. At value 0 the
  // centre is at 200 and the edges at 187 and 213.
  const struct {
    float value, left, right;
  } cases[] = {{-1.0f, 100.0f, 126.0f}, {0.0f, 187.0f, 213.0f}, {1.0f, 274.0f, 300.0f}};
  for (auto c : cases) {
    s.SetValue(c.value);
    Step();
    UIRect r = knobRect.ScreenBounds();
    EXPECT_NEAR(r.min.x, c.left, 1e-3f) << c.value;
    EXPECT_NEAR(r.max.x, c.right, 1e-3f) << c.value;
  }
  // 101 lies left of 113, where the knob's centre stops, so the value is held at the minimum; 299
  // lies past 287 in the same way.
  Input::SimulatePointerButton(0, true, {101, 110});
  Step();
  EXPECT_FLOAT_EQ(s.value(), -1.0f);
  Input::SimulatePointerMove({200, 110});
  Step();
  EXPECT_NEAR(s.value(), 0.0f, 1e-4f);
  Input::SimulatePointerMove({299, 110});
  Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  Input::SimulatePointerButton(0, false);
  Step();
}

TEST_F(ControlValueTest, ImageFillIsClampedAndShapesTheDrawnArea) {
  SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
  auto& img = *ui_test::Box(canvas, "Fill", {0, 0}, {100, 50}).GetComponent<Image>();
  Step();
  // NaN has to be caught apart from the range check, since comparisons with it are false; it
  // becomes an empty fill.
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {std::nanf(""), 0.0f}}) {
    img.SetFillAmount(in);
    EXPECT_FLOAT_EQ(img.fillAmount(), out);
  }
  // The box starts at x = 0, so the furthest vertex to the right is the drawn width. An image that
  // paints nothing gives 0.
  auto widthDrawn = [&] {
    UIPaint p;
    img.Paint(p);
    float maxX = 0;
    for (auto& item : p.items)
      for (auto& v : item.vertices) maxX = std::max(maxX, v.position.x);
    return p.items.empty() ? 0.0f : maxX;
  };
  img.fillMethod = FillMethod::Horizontal;
  img.SetFillAmount(0.3f);
  EXPECT_NEAR(widthDrawn(), 30.0f, 1e-3f);
  img.SetFillAmount(0.0f);
  EXPECT_EQ(widthDrawn(), 0.0f);

  // Radial: a quarter from the bottom, clockwise, covers the bottom-left quarter.
  img.fillMethod = FillMethod::Radial360;
  img.SetFillAmount(0.25f);
  UIPaint p;
  img.Paint(p);
  ASSERT_EQ(p.items.size(), 1u);
  float area = 0;
  const auto& v = p.items[0].vertices;
  // Vertices come in threes, one triangle after another. Half the absolute cross product is a
  // triangle's area, so the winding doesn't matter; the sum should be 1250, a quarter of 100 by
  // 50.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    // The area alone could belong to a wrong quarter; this keeps the shape in the left half.
    for (int k = 0; k < 3; ++k) EXPECT_LE(v[i + std::size_t(k)].position.x, 50.0f + 1e-3f);
  }
  EXPECT_NEAR(area, 100.0f * 50.0f * 0.25f, 1.0f);
}

TEST_F(ControlValueTest, ToggleAndScrollBarValues) {
  SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
  SceneObject& t = ui_test::Box(canvas, "Toggle", {0, 0}, {40, 40});
  auto& toggle = t.AddComponent<Toggle>();
  SceneObject& check = ui_test::Box(t, "Check", {5, 5}, {30, 30});
  toggle.checkmark = check.GetComponent<Image>();
  std::vector<bool> told;
  toggle.onValueChanged.Add([&](bool v) { told.push_back(v); });
  Step();
  // The tap lands on the checkmark, which lies over the toggle as its child, and still switches
  // the toggle.
  Input::SimulateTap({20, 20});
  Step(2);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.GetComponent<Image>()->enabled());
  Input::SimulateTap({20, 20});
  Step(2);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.GetComponent<Image>()->enabled());
  EXPECT_EQ(told, (std::vector<bool>{true, false}));

  auto& bar = Create("Bar").AddComponent<ScrollBar>();
  bar.numberOfSteps = 5;
  // Five steps leave four gaps, so the allowed values are 0, 0.25, 0.5, 0.75 and 1, and 0.6 goes
  // to the nearest, 0.5.
  bar.SetValue(0.6f);
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  bar.SetValue(7.0f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  bar.SetSize(-1.0f);
  EXPECT_FLOAT_EQ(bar.size(), 0.0f);
}

}  // namespace
