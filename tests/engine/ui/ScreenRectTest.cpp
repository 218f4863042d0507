/*
 * Checks engine placement against a slow reference written out here. ReferenceRect and
 * ReferenceToScreen recurse from a rect up to its nearest canvas or the screen and keep nothing
 * between calls, so their answers can't go stale. The tests build trees of rects, change fields,
 * parents, canvas settings or the screen size, and then compare ScreenRect's answers with the
 * reference through SameBits. No test steps the world between a change and the next question, so
 * an answer has to be right at the moment it is asked for. The screen size is shared by the tests
 * and is put back after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Where a rect sits, asked level by level up the tree: each level asks its parent for its rect
// and its matrix afresh. The one-pass placement must give these numbers to the bit.
const ScreenRect* ParentRect(const ScreenRect& r) {
  // Starts at the parent, so a rect never finds itself, and passes over objects without a rect.
  // Null means nothing above has one, and callers then measure from the whole screen.
  for (const SceneObject* o = r.sceneObject().parent(); o; o = o->parent())
    if (auto* p = o->GetComponent<ScreenRect>()) return p;
  return nullptr;
}

// The result is in the rect's own space, with the pivot at the origin: a 90 by 40 rect with pivot
// (0.5, 0.5) runs from (-45, -20) to (45, 20). A canvas is tested for first, so even a nested one
// ignores its anchors and everything above it, and its rect starts at (0, 0).
UIRect ReferenceRect(const ScreenRect& r) {
  if (auto* c = r.GetComponent<Canvas>()) return {{0, 0}, c->canvasSize()};
  const ScreenRect* parent = ParentRect(r);
  UIRect p = parent ? ReferenceRect(*parent) : UIRect{{0, 0}, {float(Screen::width()), float(Screen::height())}};
  // In a parent of 1600 by 900, anchors from (0.1, 0.2) to (0.6, 0.9) span 800 by 630, and a
  // sizeDelta of (-20, -10) leaves 780 by 620. With equal anchors the span is zero and sizeDelta
  // alone is the size, which may then be negative.
  Vec2 span = p.size() * (r.anchorMax - r.anchorMin);
  Vec2 size = span + r.sizeDelta;
  return {-r.pivot * size, (Vec2(1.0f) - r.pivot) * size};
}

// Maps a point in the rect's own space to screen pixels. The recursion ends at the nearest canvas,
// whose matrix is its scale alone, so nothing above a nested canvas affects the rects below it.
Mat4 ReferenceToScreen(const ScreenRect& r) {
  if (auto* c = r.GetComponent<Canvas>()) {
    float k = c->scaleFactor();
    return glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f));
  }
  const ScreenRect* parent = ParentRect(r);
  Mat4 parentToScreen = parent ? ReferenceToScreen(*parent) : Mat4(1.0f);
  UIRect p = parent ? ReferenceRect(*parent) : UIRect{{0, 0}, {float(Screen::width()), float(Screen::height())}};
  // Anchors are fractions of the parent's rect, counted from its min because the parent's origin
  // is its pivot and not its corner. For a 200 by 100 parent with a centred pivot, min is (-100,
  // -50) and an anchor of 0.5 lands on (0, 0).
  Vec2 aMin = p.min + r.anchorMin * p.size();
  Vec2 aMax = p.min + r.anchorMax * p.size();
  // The pivot sits at its own fraction of the way between the two anchors, moved by
  // anchoredPosition. When the anchors coincide, the pivot fraction drops out of this line and
  // matters only to ReferenceRect.
  Vec2 pivotAt = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
  const SceneObject& o = r.sceneObject();
  // Read from the right: scale, turn, move to the pivot, then the parent's matrix. Scale and turn
  // therefore work about the pivot. Float products change in their last bits when regrouped, so
  // even a rearrangement that is equal on paper can break the exact comparisons.
  return parentToScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) * glm::mat4_cast(o.localRotation()) *
         glm::scale(Mat4(1.0f), o.localScale());
}

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN equals one with the same bytes.
// Use it only on plain types without padding, since padding bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ScreenRectTest : public TestWorld {
 protected:
  void TearDown() override {
    // The size is static state that outlives the world, so a test that resized the screen would
    // otherwise pass its size on to the next one.
    Screen::SetSize(1280, 720);
    TestWorld::TearDown();
  }
};

// Random trees: stretched and pinned rects, turned and scaled ones, plain objects without a rect
// in between, a canvas inside a canvas, and one chain deeper than any screen has.
TEST_F(ScreenRectTest, PlacementInOnePassIsTheLevelByLevelOneToTheBit) {
  // The fixed seed gives the same tree on each run of one build. Adding or removing a draw shifts
  // all the values after it.
  std::mt19937 rng(5u);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<ScreenRect*> all;
  SceneObject& root = Create("Canvas");
  root.AddComponent<Canvas>();
  // The canvas object has a ScreenRect although none is added here, and that rect is checked like
  // the rest.
  all.push_back(root.GetComponent<ScreenRect>());
  std::vector<SceneObject*> parents{&root};
  for (int i = 0; i < 120; ++i) {
    SceneObject& parent = *parents[rng() % parents.size()];
    SceneObject& o = parent.CreateChild("r" + std::to_string(i));
    // Listed before the branches below, so plain objects and nested canvases can become parents
    // too.
    parents.push_back(&o);
    if (i % 9 == 4) continue;  // a plain object: its children measure from the rect above it
    // Picks i = 17, 48, 79 and 110, none of which the plain-object test above takes, so the tree
    // has four nested canvases.
    if (i % 31 == 17) {
      o.AddComponent<Canvas>().scaleWithScreen = false;
      all.push_back(o.GetComponent<ScreenRect>());
      continue;
    }
    auto& r = o.AddComponent<ScreenRect>();
    r.anchorMin = {u(rng) * 0.5f, u(rng) * 0.5f};
    // A third of the indices give pinned rects with equal anchors. For the rest, min stays at or
    // below 0.5 and max at or above it, so the anchors never cross.
    r.anchorMax = i % 3 == 0 ? r.anchorMin : Vec2(0.5f + u(rng) * 0.5f, 0.5f + u(rng) * 0.5f);
    r.pivot = {u(rng), u(rng)};
    r.anchoredPosition = {u(rng) * 200.0f - 100.0f, u(rng) * 200.0f - 100.0f};
    // Ranges from -50 up to 250, so a pinned rect can come out with a negative size, which the hit
    // check at the end has to allow for.
    r.sizeDelta = {u(rng) * 300.0f - 50.0f, u(rng) * 300.0f - 50.0f};
    if (i % 4 == 1) r.SetRotation(EulerToQuat({0.0f, 0.0f, u(rng) * 360.0f}));
    if (i % 5 == 2) r.SetScale({0.5f + u(rng), 0.5f + u(rng), 1.0f});
    all.push_back(&r);
  }
  SceneObject* deep = &root;
  // Each link turns 3 degrees more than the one above, so the last is turned 120 degrees from the
  // canvas, and a small difference at one level would carry on into those below.
  for (int i = 0; i < 40; ++i) {
    deep = &deep->CreateChild("deep" + std::to_string(i));
    auto& r = deep->AddComponent<ScreenRect>();
    r.anchorMin = {0.1f, 0.05f};
    r.anchorMax = {0.9f, 0.95f};
    r.anchoredPosition = {1.5f, -0.5f};
    r.SetRotation(EulerToQuat({0.0f, 0.0f, 3.0f}));
    all.push_back(&r);
  }
  for (const ScreenRect* r : all) {
    Mat4 want = ReferenceToScreen(*r);
    EXPECT_TRUE(SameBits(r->localToScreen(), want)) << r->sceneObject().name();
    UIRect rect = ReferenceRect(*r);
    auto corners = r->ScreenCorners();
    // Sends a point of the rect's own space through the reference matrix, dropping z. Corners 0
    // and 2 are the opposite ones, min and max.
    auto corner = [&](float x, float y) {
      Vec4 s = want * Vec4(x, y, 0.0f, 1.0f);
      return Vec2(s.x, s.y);
    };
    EXPECT_TRUE(SameBits(corners[0], corner(rect.min.x, rect.min.y))) << r->sceneObject().name();
    EXPECT_TRUE(SameBits(corners[2], corner(rect.max.x, rect.max.y))) << r->sceneObject().name();
    Vec2 middle = corner(rect.center().x, rect.center().y);
    // The middle of a rect must be hit however it is turned or scaled. Only rects with no positive
    // width or height are excused.
    EXPECT_TRUE(r->ContainsScreenPoint(middle) || rect.size().x <= 0.0f || rect.size().y <= 0.0f)
        << r->sceneObject().name();
  }
}

// A panel kept between frames must follow every change of what it is placed from: its own
// fields, its object's turn and scale, any rect above it, its canvas and the screen.
struct Change {
  // The name becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores. The function may alter any level from the canvas down to the panel.
  const char* name;
  std::function<void(SceneObject& canvas, SceneObject& group, SceneObject& between, ScreenRect& panel)> apply;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Change.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in GoogleTest's Test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PanelBoundsTest : public ScreenRectTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PanelBoundsTest, KeptBoundsFollowTheChange) {
  Screen::SetSize(1280, 720);
  SceneObject& canvas = Create("Canvas");
  canvas.AddComponent<Canvas>().referenceResolution = {1600.0f, 900.0f};  // scaled by 0.8
  SceneObject& group = canvas.CreateChild("Group");
  auto& groupRect = group.AddComponent<ScreenRect>();
  groupRect.anchorMin = {0.1f, 0.2f};
  groupRect.anchorMax = {0.6f, 0.9f};
  groupRect.sizeDelta = {-20.0f, -10.0f};
  SceneObject& between = group.CreateChild("Plain");  // no rect of its own
  SceneObject& panelObject = between.CreateChild("Panel");
  auto& panel = panelObject.AddComponent<ScreenRect>();
  panel.anchorMin = panel.anchorMax = {0.5f, 0.5f};
  panel.anchoredPosition = {12.0f, -7.0f};
  panel.sizeDelta = {90.0f, 40.0f};

  // Asking before the change gives the panel an answer to keep. Without this call the later one
  // would be a first ask and could not show a stale value.
  UIRect before = panel.ScreenBounds();
  EXPECT_TRUE(SameBits(before, panel.ScreenBounds())) << "asked twice, unchanged";
  GetParam().apply(canvas, group, between, panel);

  UIRect after = panel.ScreenBounds();
  Mat4 want = ReferenceToScreen(panel);
  UIRect rect = ReferenceRect(panel);
  EXPECT_TRUE(SameBits(panel.localToScreen(), want));
  EXPECT_TRUE(SameBits(panel.rect(), rect));
  auto corners = panel.ScreenCorners();
  Vec4 lo = want * Vec4(rect.min.x, rect.min.y, 0.0f, 1.0f);
  EXPECT_TRUE(SameBits(corners[0], Vec2(lo.x, lo.y)));
  // Guards the case itself: a change that moved nothing would pass even with stale bounds. Any new
  // Change must therefore alter the panel's bounds.
  EXPECT_FALSE(SameBits(after, before)) << "the change moves the panel on the screen";
  // Hit testing has to follow the change as well. The bounds are an upright box, which can hold
  // points outside a turned panel, so a new turning case should keep the old centre away from the
  // corners of that box.
  EXPECT_EQ(panel.ContainsScreenPoint(before.center()), after.Contains(before.center()) && rect.size().x > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PanelBoundsTest,
    ::testing::Values(
        Change{"OwnPosition", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.anchoredPosition.x += 30.0f; }},
        Change{"OwnSize", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.sizeDelta.y = 75.0f; }},
        Change{"OwnPivot", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.pivot = {0.0f, 1.0f}; }},
        Change{"OwnAnchors", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.anchorMax = {0.9f, 0.5f}; }},
        Change{"OwnTurn",
               [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.SetRotation(EulerToQuat({0, 0, 30.0f})); }},
        Change{"OwnScale", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect& p) { p.SetScale({1.5f, 1.0f, 1.0f}); }},
        Change{"ParentMoved",
               [](SceneObject&, SceneObject& g, SceneObject&, ScreenRect&) { g.GetComponent<ScreenRect>()->anchoredPosition.y -= 40.0f; }},
        Change{"ParentResized",
               [](SceneObject&, SceneObject& g, SceneObject&, ScreenRect&) { g.GetComponent<ScreenRect>()->anchorMax.x = 0.8f; }},
        Change{"ParentTurned",
               [](SceneObject&, SceneObject& g, SceneObject&, ScreenRect&) { g.GetComponent<ScreenRect>()->SetRotation(EulerToQuat({0, 0, -15.0f})); }},
        Change{"PlainObjectBetweenGetsARect",
               [](SceneObject&, SceneObject&, SceneObject& b, ScreenRect&) {
                 // The panel's nearest rect switches from the group to this object, though no
                 // field of the panel or the group changes.
                 auto& r = b.AddComponent<ScreenRect>();
                 r.anchorMin = r.anchorMax = {0.0f, 0.0f};
                 r.sizeDelta = {200.0f, 100.0f};
               }},
        Change{"ParentRectRemoved",
               [](SceneObject&, SceneObject& g, SceneObject&, ScreenRect&) { Destroy(*g.GetComponent<ScreenRect>()); }},
        Change{"CanvasPutOnTheParent",
               [](SceneObject&, SceneObject& g, SceneObject&, ScreenRect&) { g.AddComponent<Canvas>().scaleWithScreen = false; }},
        Change{"MovedUnderAnotherRect",
               [](SceneObject& c, SceneObject&, SceneObject&, ScreenRect& p) {
                 // Gives the panel a different chain of parents while its own anchors, offset and
                 // size stay as they were.
                 SceneObject& other = c.CreateChild("Other");
                 auto& r = other.AddComponent<ScreenRect>();
                 r.anchorMin = r.anchorMax = {0.9f, 0.1f};
                 p.sceneObject().SetParent(&other, false);
               }},
        Change{"CanvasReference",
               [](SceneObject& c, SceneObject&, SceneObject&, ScreenRect&) { c.GetComponent<Canvas>()->referenceResolution = {1920.0f, 1080.0f}; }},
        Change{"CanvasMatch",
               [](SceneObject& c, SceneObject&, SceneObject&, ScreenRect&) {
                 // The width ratio is 1280 / 800 = 1.6 and the height ratio 720 / 720 = 1. A match
                 // of 0 takes the width alone, so the scale goes from 0.8 to 1.6.
                 c.GetComponent<Canvas>()->referenceResolution = {800.0f, 720.0f};
                 c.GetComponent<Canvas>()->matchWidthOrHeight = 0.0f;
               }},
        Change{"CanvasStopsScaling",
               [](SceneObject& c, SceneObject&, SceneObject&, ScreenRect&) { c.GetComponent<Canvas>()->scaleWithScreen = false; }},
        Change{"ScreenResized", [](SceneObject&, SceneObject&, SceneObject&, ScreenRect&) { Screen::SetSize(800, 600); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Rects asked every frame while some of them move: each answer is the level-by-level one, and a
// sibling's move leaves a kept panel where it was.
TEST_F(ScreenRectTest, KeptPlacementsStayTrueWhileRectsMove) {
  std::mt19937 rng(11u);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  SceneObject& root = Create("Canvas");
  root.AddComponent<Canvas>();
  std::vector<ScreenRect*> all{root.GetComponent<ScreenRect>()};
  for (int i = 0; i < 30; ++i) {
    SceneObject& o = all[rng() % all.size()]->sceneObject().CreateChild("r" + std::to_string(i));
    auto& r = o.AddComponent<ScreenRect>();
    r.anchorMin = {u(rng) * 0.5f, u(rng) * 0.5f};
    r.anchorMax = {0.5f + u(rng) * 0.5f, 0.5f + u(rng) * 0.5f};
    r.anchoredPosition = {u(rng) * 50.0f, u(rng) * 50.0f};
    all.push_back(&r);
  }
  for (int frame = 0; frame < 40; ++frame) {
    // Index 0 is skipped because it is the canvas, whose rect doesn't come from these fields. The
    // pick falls on 1 to 30.
    ScreenRect& moved = *all[1 + rng() % (all.size() - 1)];
    switch (frame % 4) {
      case 0: moved.anchoredPosition += Vec2(u(rng) * 10.0f - 5.0f, u(rng) * 10.0f - 5.0f); break;
      case 1: moved.sizeDelta.x += u(rng) * 8.0f; break;
      case 2: moved.SetRotation(EulerToQuat({0.0f, 0.0f, u(rng) * 90.0f})); break;
      default: moved.SetScale({0.5f + u(rng), 1.0f, 1.0f}); break;
    }
    // Asking all the rects each frame means each has a kept answer before the next change, so a
    // descendant that missed its ancestor's move shows up here.
    for (const ScreenRect* r : all) {
      EXPECT_TRUE(SameBits(r->localToScreen(), ReferenceToScreen(*r))) << r->sceneObject().name() << " frame " << frame;
      EXPECT_TRUE(SameBits(r->rect(), ReferenceRect(*r))) << r->sceneObject().name() << " frame " << frame;
    }
  }
}

// The canvas's scale, kept from the last ask, follows the screen and each canvas's own settings.
TEST_F(ScreenRectTest, CanvasScaleFollowsTheScreenAndTheCanvasAsked) {
  // Blends the ratios as logarithms: ratios of 2 and 0.5 at a match of 0.5 give logs 1 and -1,
  // hence a scale of 1, where a plain average would give 1.25.
  auto blend = [](const Canvas& c) {
    float lw = std::log2(float(Screen::width()) / c.referenceResolution.x);
    float lh = std::log2(float(Screen::height()) / c.referenceResolution.y);
    return std::exp2(lw + (lh - lw) * std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f));
  };
  auto& wide = Create("Wide").AddComponent<Canvas>();
  auto& tall = Create("Tall").AddComponent<Canvas>();
  tall.referenceResolution = {720.0f, 1280.0f};
  tall.matchWidthOrHeight = 1.0f;
  // The first size comes twice, so an unchanged screen is asked about as well.
  for (auto [w, h] : {std::pair{1280, 720}, {1280, 720}, {800, 600}, {1920, 1080}}) {
    Screen::SetSize(w, h);
    // Asking for wide again after tall shows that one canvas's kept scale isn't handed to another.
    for (const Canvas* c : {&wide, &tall, &wide})
      EXPECT_TRUE(SameBits(c->scaleFactor(), blend(*c))) << c->sceneObject().name() << " at " << w << "x" << h;
  }
  wide.matchWidthOrHeight = 0.25f;
  EXPECT_TRUE(SameBits(wide.scaleFactor(), blend(wide)));
  wide.referenceResolution.x = 1000.0f;
  EXPECT_TRUE(SameBits(wide.scaleFactor(), blend(wide)));
  // Each canvas keeps its own: one changed while the other was asked follows its change.
  tall.matchWidthOrHeight = 0.0f;
  EXPECT_TRUE(SameBits(wide.scaleFactor(), blend(wide)));
  EXPECT_TRUE(SameBits(tall.scaleFactor(), blend(tall)));
  // Rules out both canvases sharing one value: at 1920 wide, tall now scales by 1920 / 720, about
  // 2.67.
  EXPECT_FALSE(SameBits(tall.scaleFactor(), wide.scaleFactor()));
  wide.scaleWithScreen = false;
  EXPECT_EQ(wide.scaleFactor(), 1.0f);
}

}  // namespace
