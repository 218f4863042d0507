/*
 * Checks when a screen element picks up the rectangle on its own object and what it returns
 * without one. A small subclass records what it can see during Initialize, and the tests vary the
 * order in which components are added and the object is activated. The element keeps a pointer to
 * the rectangle, not a copy, so later changes show through it.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/toolkit/BrixUIElement.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::UI::BrixUIElement;

namespace {

// The base Initialize must run first, since it is what makes Rectangle() usable in the override.
// The {-1, -1} start value stays if no rectangle was found.
struct Panel : BrixUIElement {
  Vec2 seenAtInit{-1, -1};
  bool hadRect = false;
  void Initialize() override {
    BrixUIElement::Initialize();
    hadRect = Rectangle() != nullptr;
    if (hadRect) seenAtInit = Rectangle()->anchoredPosition;
  }
};

class BrixUIElementTest : public TestWorld {};

TEST_F(BrixUIElementTest, SubclassReadsTheRectangleInItsOwnInitialize) {
  SceneObject& o = Create("panel");
  auto& rect = o.AddComponent<ScreenRect>();
  rect.anchoredPosition = {10, 20};
  auto& p = o.AddComponent<Panel>();
  EXPECT_TRUE(p.hadRect);
  EXPECT_EQ(p.seenAtInit, Vec2(10, 20));
  EXPECT_EQ(p.Rectangle(), &rect);
}

TEST_F(BrixUIElementTest, LaterMovesShowThroughTheStoredRectangle) {
  SceneObject& o = Create("panel");
  auto& rect = o.AddComponent<ScreenRect>();
  auto& p = o.AddComponent<Panel>();
  rect.anchoredPosition = {3, 4};
  o.SetLocalScale({2, 2, 1});
  o.SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(p.Rectangle()->anchoredPosition, Vec2(3, 4));
  EXPECT_EQ(p.Rectangle()->scale(), Vec3(2, 2, 1));
  EXPECT_NEAR(p.Rectangle()->sceneObject().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(BrixUIElementTest, TakenWhenCreatedEvenOnAnObjectThatStartsInactive) {
  SceneObject& o = Create("panel");
  o.SetActive(false);
  auto& p = o.AddComponent<Panel>();
  // The rectangle may be added after the panel here, because on an inactive object Initialize
  // waits for activation. On an active object it runs inside AddComponent, so the rectangle has to
  // come first.
  o.AddComponent<ScreenRect>();
  EXPECT_EQ(p.Rectangle(), nullptr) << "not created yet";
  o.SetActive(true);
  EXPECT_TRUE(p.hadRect) << "created on activation, when the rectangle is there";
}

TEST_F(BrixUIElementTest, ObjectWithoutARectangleGivesNone) {
  auto& p = Create("plain").AddComponent<Panel>();
  EXPECT_FALSE(p.hadRect);
  EXPECT_EQ(p.Rectangle(), nullptr);
}

}  // namespace
