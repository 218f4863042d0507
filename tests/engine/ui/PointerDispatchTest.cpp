/*
 * Checks which control receives the pointer when several overlap, and what happens to presses and
 * hovering while the tree changes. The tests build boxes at known pixel positions, step once so
 * that they are laid out, then simulate input and step again to have it handled. Buttons report
 * through a Counts record, so a test can see both that the right control reacted and that the
 * others stayed silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestSupport.h"
#include "support/TestWorld.h"

using namespace engine;
using ui_test::Box;
using ui_test::PixelCanvas;

namespace {

class PointerDispatchTest : public TestWorld {
 protected:
  struct Counts {
    int clicks = 0, pressed = 0, released = 0;
  };
  // The listeners keep a reference to the counts, so the record must live as long as the button
  // can still be used.
  Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 min, Vec2 size, Counts& c) {
    auto& b = Box(parent, name, min, size).AddComponent<Button>();
    b.onClick.Add([&c] { ++c.clicks; });
    b.onPressed.Add([&c](const PointerEvent&) { ++c.pressed; });
    b.onReleased.Add([&c](const PointerEvent&) { ++c.released; });
    return b;
  }
  // Steps two frames so that both the press and the release have been handled before the counts
  // are read.
  void Tap(Vec2 at) {
    Input::SimulateTap(at);
    Step(2);
  }
};

TEST_F(PointerDispatchTest, TopMostOfOverlappingControlsGetsTheClick) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  Counts below, above;
  MakeButton(canvas, "Below", {100, 100}, {200, 100}, below);
  MakeButton(canvas, "Above", {150, 120}, {50, 50}, above);  // later in the hierarchy: drawn on top
  Step();
  // Below spans 100 to 300 across and 100 to 200 down its side, Above 150 to 200 and 120 to 170,
  // so this point is in both.
  Tap({160, 130});  // where both are
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(below.clicks, 0);
  Tap({110, 110});  // only the lower one
  EXPECT_EQ(below.clicks, 1);
  EXPECT_EQ(above.clicks, 1);
  Tap({10, 10});  // nothing there
  EXPECT_EQ(below.clicks + above.clicks, 2);
}

TEST_F(PointerDispatchTest, HigherSortOrderCanvasWinsWhateverItsHierarchyPlace) {
  SceneObject& front = PixelCanvas(Create("Front"), 5);
  // Made after the front canvas, so if the place in the hierarchy decided, this one would win.
  SceneObject& back = PixelCanvas(Create("Back"), 0);
  Counts f, b;
  MakeButton(front, "F", {0, 0}, {100, 100}, f);
  MakeButton(back, "B", {0, 0}, {100, 100}, b);
  Step();
  Tap({50, 50});
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(b.clicks, 0);
}

TEST_F(PointerDispatchTest, AHiddenCanvasTakesNoClicksUntilShownAgain) {
  SceneObject& front = PixelCanvas(Create("Front"), 5);
  SceneObject& back = PixelCanvas(Create("Back"), 0);
  Counts f, b;
  MakeButton(front, "F", {0, 0}, {100, 100}, f);
  MakeButton(back, "B", {0, 0}, {100, 100}, b);
  Step();
  // Takes effect without a step in between: the tap that follows already goes to the canvas
  // behind.
  front.SetActive(false);
  Tap({50, 50});
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(b.clicks, 1);
  front.SetActive(true);
  // b.clicks stays at 1 afterwards, so the front canvas covers the back one again and doesn't
  // merely share the click.
  Tap({50, 50});
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(b.clicks, 1);
  world().Destroy(front);
  Step();
  Tap({50, 50});
  EXPECT_EQ(b.clicks, 2) << "a destroyed canvas leaves no stale entry behind";
}

TEST_F(PointerDispatchTest, SwitchedOffControlOnTopStillCoversTheOneBelow) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  Counts below, above;
  MakeButton(canvas, "Below", {0, 0}, {200, 200}, below);
  Button& top = MakeButton(canvas, "Above", {50, 50}, {50, 50}, above);
  top.interactable = false;
  Step();
  Tap({60, 60});
  EXPECT_EQ(above.clicks + above.pressed, 0);
  EXPECT_EQ(below.clicks, 0);
  // Even the button below is not offered as a target, so a disabled control swallows the pointer
  // rather than letting it through.
  EXPECT_EQ(UISystem::TargetAt({60, 60}), nullptr);
  top.Click();  // not even from code
  EXPECT_EQ(above.clicks, 0);
}

TEST_F(PointerDispatchTest, CanvasGroupBlockingAndInteractable) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  Counts below, above;
  MakeButton(canvas, "Below", {0, 0}, {200, 200}, below);
  // Made after the Below button and of the same size, so it covers that button completely; the
  // Inner button sits on it at 50 to 100.
  SceneObject& panel = Box(canvas, "Panel", {0, 0}, {200, 200});
  auto& group = panel.AddComponent<CanvasGroup>();
  MakeButton(panel, "Inner", {50, 50}, {50, 50}, above);
  Step();

  // Not interactable: the panel's controls are off and cover what is below.
  group.interactable = false;
  Tap({60, 60});
  EXPECT_EQ(above.clicks, 0);
  EXPECT_EQ(below.clicks, 0);

  // Not blocking: the pointer passes through the whole panel to the button below.
  group.interactable = true;
  group.blocksInput = false;
  Tap({60, 60});
  EXPECT_EQ(above.clicks, 0);
  EXPECT_EQ(below.clicks, 1);

  group.blocksInput = true;
  Tap({60, 60});
  EXPECT_EQ(above.clicks, 1);

  // Nested groups multiply their opacity.
  group.alpha = 0.5f;
  // 0.5 from the panel times 0.5 from the button's own group.
  panel.FindChild("Inner")->AddComponent<CanvasGroup>().alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*panel.FindChild("Inner")), 0.25f);
}

// A control keeps the list of groups above it until the tree changes and reads their settings
// afresh: after every kind of change its answer is the one of a fresh walk up the parents.
TEST_F(PointerDispatchTest, AControlFollowsEveryChangeOfTheGroupsAboveIt) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  SceneObject& outer = Box(canvas, "Outer", {0, 0}, {200, 200});
  SceneObject& inner = Box(outer, "Inner", {0, 0}, {200, 200});
  SceneObject& other = Box(canvas, "Other", {0, 0}, {200, 200});
  Counts c;
  Button& b = MakeButton(inner, "Button", {50, 50}, {50, 50}, c);
  Step();
  // Filled in by the changes below as they run, so a change that uses a group must come after the
  // one that adds it.
  CanvasGroup* outerGroup = nullptr;
  CanvasGroup* innerGroup = nullptr;
  CanvasGroup* otherGroup = nullptr;
  // Run in order on one tree, each building on the last. The button should go on, off, on, off,
  // on, off, on with the nearer group's final return to ignoring its parents. Destroying that
  // group turns it off again, since the outer group still refuses.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a group added above", [&] { outerGroup = &outer.AddComponent<CanvasGroup>(); }},
      {"it turns the controls off", [&] { outerGroup->interactable = false; }},
      {"the group switched off", [&] { outerGroup->SetEnabled(false); }},
      {"and on again", [&] { outerGroup->SetEnabled(true); }},
      {"a nearer group ignoring its parents", [&] {
         innerGroup = &inner.AddComponent<CanvasGroup>();
         innerGroup->ignoreParentGroups = true;
       }},
      {"it no longer ignores them", [&] { innerGroup->ignoreParentGroups = false; }},
      {"it ignores them again", [&] { innerGroup->ignoreParentGroups = true; }},
      {"the nearer group destroyed", [&] { Destroy(*innerGroup); }},
      {"the frame after", [] {}},
      {"the button moved under another panel", [&] { b.sceneObject().SetParent(&other); }},
      {"that panel's group turns it off", [&] {
         otherGroup = &other.AddComponent<CanvasGroup>();
         otherGroup->interactable = false;
       }},
      {"moved back", [&] { b.sceneObject().SetParent(&inner); }},
      {"the first group on again", [&] { outerGroup->interactable = true; }},
  };
  std::vector<bool> seen;
  for (const auto& [what, change] : changes) {
    // Asks before the change too, which makes the control build its list now, so that a list left
    // stale by the change would be noticed.
    EXPECT_EQ(b.IsInteractable(), CanvasGroup::EffectiveInteractable(b.sceneObject())) << "before: " << what;
    change();
    Step();
    EXPECT_EQ(b.IsInteractable(), CanvasGroup::EffectiveInteractable(b.sceneObject())) << what;
    seen.push_back(b.IsInteractable());
  }
  // Both answers must have occurred; otherwise a control that always said the same could agree
  // with the walk by luck.
  EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
  EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
}

TEST_F(PointerDispatchTest, PressAndReleaseAreToldEvenWhenReleasedOutside) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  Counts c;
  Button& b = MakeButton(canvas, "Hold", {0, 0}, {100, 100}, c);
  Step();
  Input::SimulatePointerButton(0, true, {50, 50});
  Step();
  EXPECT_EQ(c.pressed, 1);
  EXPECT_TRUE(b.isPressed());
  // The pointer leaves the button while held down. The release must still go to the control that
  // took the press, or the button would stay pressed.
  Input::SimulatePointerMove({400, 400});
  Step();
  Input::SimulatePointerButton(0, false);
  Step();
  EXPECT_EQ(c.released, 1);
  EXPECT_EQ(c.clicks, 0);  // released away from the button: no click
  EXPECT_FALSE(b.isPressed());
}

TEST_F(PointerDispatchTest, TurnedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  SceneObject& box = Box(canvas, "Box", {100, 100}, {100, 20});
  auto* r = box.GetComponent<ScreenRect>();
  // Moves the pivot to the middle and places it at (150, 110), the centre of the box as built, so
  // the box still covers 100 to 200 by 100 to 120.
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {150, 110};
  Step();
  EXPECT_TRUE(r->ContainsScreenPoint({190, 110}));
  // Turned about its centre, the box covers x from 140 to 160 and y from 60 to 160, which leaves
  // out 190 and takes in (150, 150).
  r->SetRotation(glm::angleAxis(glm::radians(90.0f), kForward));  // now tall and thin
  EXPECT_FALSE(r->ContainsScreenPoint({190, 110}));
  EXPECT_TRUE(r->ContainsScreenPoint({150, 150}));
  // Scales the box's own y axis, which now lies across the screen: 20 becomes 40, so x runs from
  // 130 to 170 and the tested point is on the edge.
  r->SetScale({1, 2, 1});
  EXPECT_TRUE(r->ContainsScreenPoint({170, 110}));
}

// A pointer held still is not tested again every frame, but the hover still follows what
// happens under it: leaving when its target is switched off, entering when the pointer moves.
TEST_F(PointerDispatchTest, HoverFollowsAStillPointerWhenItsTargetGoesAway) {
  SceneObject& canvas = PixelCanvas(Create("Canvas"));
  struct Hover : PointerTarget {
    int enters = 0, exits = 0;
    void OnPointerEnter(const PointerEvent&) override { ++enters; }
    void OnPointerExit(const PointerEvent&) override { ++exits; }
  };
  SceneObject& box = Box(canvas, "Box", {0, 0}, {100, 100});
  auto& hover = box.AddComponent<Hover>();
  Step();
  Input::SimulatePointerMove({50, 50});
  // Three frames over the same target still count as one enter.
  Step(3);
  EXPECT_EQ(hover.enters, 1);
  EXPECT_EQ(hover.exits, 0);
  // The pointer doesn't move here; switching the target off must produce the exit by itself.
  hover.SetEnabled(false);
  Step(2);
  EXPECT_EQ(hover.exits, 1);
  hover.SetEnabled(true);
  // Moves by ten pixels inside the same box, so that the pointer is tested again and finds the
  // target that is back on.
  Input::SimulatePointerMove({60, 50});
  Step(2);
  EXPECT_EQ(hover.enters, 2);
  Tap({60, 50});
  EXPECT_EQ(hover.enters, 2) << "a tap where the pointer already is changes no hover";
}

}  // namespace
