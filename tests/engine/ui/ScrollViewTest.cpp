// The side-scrolling view: a drag pulls the content through the bar, letting go reports the end
// of the drag, and what lies outside the view fades and stops taking the pointer.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "support/TestWorld.h"
#include "UITestSupport.h"

namespace {

using engine::Input;
using engine::Vec2;

class ScrollViewTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world().BeginBatch();
    engine::SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
    engine::SceneObject& viewObject = ui_test::Box(canvas, "View", {100, 100}, {400, 200});
    view = &viewObject.AddComponent<engine::ScrollView>();
    engine::SceneObject& content = ui_test::Box(viewObject, "Content", {0, 0}, {1200, 200});
    left = &ui_test::Box(content, "Left", {10, 10}, {380, 180});
    right = &ui_test::Box(content, "Right", {810, 10}, {380, 180});
    view->content = content.GetComponent<engine::ScreenRect>();
    bar = &Create("Bar").AddComponent<engine::ScrollBar>();
    view->horizontalScrollbar = *bar;
    view->onEndDrag.Add([this] { ++ends; });
    world().EndBatch();
    Step();
  }
  engine::ScrollView* view = nullptr;
  engine::ScrollBar* bar = nullptr;
  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;
  int ends = 0;
};

TEST_F(ScrollViewTest, ADragPullsTheContentThroughTheBarAndReportsItsEnd) {
  // The view lies under the content's children only between them; press on the gap.
  Input::SimulatePointerButton(0, true, {300, 200});
  Step();
  Input::SimulatePointerMove({100, 200});  // 200 px of the 800 it can move
  Step();
  EXPECT_NEAR(view->normalizedPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
  EXPECT_EQ(ends, 0);
  Input::SimulatePointerButton(0, false, {100, 200});
  Step();
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(left->GetComponent<engine::ScreenRect>()->ScreenBounds().min.x, 100 + 10 - 200, 0.01f);
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewFadeAndLetThePointerThrough) {
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*left), 1.0f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*right), 0.0f);
  EXPECT_FALSE(engine::CanvasGroup::EffectiveBlocksInput(*right));
  bar->SetValue(1.0f);
  Step();
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*left), 0.0f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*right), 1.0f);
  EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(*right));
}

}  // namespace
