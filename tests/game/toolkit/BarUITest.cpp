/*
 * Checks that a bar notifies its listeners before it changes the fill image, that the amount is
 * clamped, and that hiding the bar touches just its first child.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/toolkit/BarUI.h"
#include "support/TestWorld.h"

using BRIXTOOLS::UI::BarUI;

namespace {

class BarUITest : public TestWorld {};

TEST_F(BarUITest, TellsListenersBeforeTheNewAmountShowsAndShowsItClamped) {
  engine::SceneObject& o = Create("Bar");
  auto& bar = o.AddComponent<BarUI>();
  engine::SceneObject& fillObject = o.CreateChild("Fill");
  auto& fill = fillObject.AddComponent<engine::Image>();
  bar.barFill = fill;
  std::vector<float> seen;
  bar.onValueChanged.Add([&] { seen.push_back(fill.fillAmount()); });
  bar.UpdateBarFill(0.25f);
  bar.UpdateBarFill(1.5f);
  // Each entry is what the image held when the listener ran: its initial 1.0 before 0.25 is
  // applied, then 0.25 before 1.5 is clamped to 1.0.
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.25f}));
  EXPECT_EQ(fill.fillAmount(), 1.0f);
}

TEST_F(BarUITest, ShowBarSwitchesTheFirstChildOnlyAndDoesNothingWithoutOne) {
  engine::SceneObject& o = Create("Bar");
  auto& bar = o.AddComponent<BarUI>();
  bar.ShowBar(false);  // no child yet
  engine::SceneObject& first = o.CreateChild("Frame");
  engine::SceneObject& second = o.CreateChild("Caption");
  bar.ShowBar(false);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  bar.ShowBar(true);
  EXPECT_TRUE(first.activeSelf());
}

}  // namespace
