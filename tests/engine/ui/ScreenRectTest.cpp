#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Where a rect sits, asked level by level up the tree: each level asks its parent for its rect
// and its matrix afresh. The one-pass placement must give these numbers to the bit.
const ScreenRect* ParentRect(const ScreenRect& r) {
  for (const SceneObject* o = r.sceneObject().parent(); o; o = o->parent())
    if (auto* p = o->GetComponent<ScreenRect>()) return p;
  return nullptr;
}

UIRect ReferenceRect(const ScreenRect& r) {
  if (auto* c = r.GetComponent<Canvas>()) return {{0, 0}, c->canvasSize()};
  const ScreenRect* parent = ParentRect(r);
  UIRect p = parent ? ReferenceRect(*parent) : UIRect{{0, 0}, {float(Screen::width()), float(Screen::height())}};
  Vec2 span = p.size() * (r.anchorMax - r.anchorMin);
  Vec2 size = span + r.sizeDelta;
  return {-r.pivot * size, (Vec2(1.0f) - r.pivot) * size};
}

Mat4 ReferenceToScreen(const ScreenRect& r) {
  if (auto* c = r.GetComponent<Canvas>()) {
    float k = c->scaleFactor();
    return glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f));
  }
  const ScreenRect* parent = ParentRect(r);
  Mat4 parentToScreen = parent ? ReferenceToScreen(*parent) : Mat4(1.0f);
  UIRect p = parent ? ReferenceRect(*parent) : UIRect{{0, 0}, {float(Screen::width()), float(Screen::height())}};
  Vec2 aMin = p.min + r.anchorMin * p.size();
  Vec2 aMax = p.min + r.anchorMax * p.size();
  Vec2 pivotAt = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
  const SceneObject& o = r.sceneObject();
  return parentToScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) * glm::mat4_cast(o.localRotation()) *
         glm::scale(Mat4(1.0f), o.localScale());
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ScreenRectTest : public TestWorld {};

// Random trees: stretched and pinned rects, turned and scaled ones, plain objects without a rect
// in between, a canvas inside a canvas, and one chain deeper than any screen has.
TEST_F(ScreenRectTest, PlacementInOnePassIsTheLevelByLevelOneToTheBit) {
  std::mt19937 rng(5u);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<ScreenRect*> all;
  SceneObject& root = Create("Canvas");
  root.AddComponent<Canvas>();
  all.push_back(root.GetComponent<ScreenRect>());
  std::vector<SceneObject*> parents{&root};
  for (int i = 0; i < 120; ++i) {
    SceneObject& parent = *parents[rng() % parents.size()];
    SceneObject& o = parent.CreateChild("r" + std::to_string(i));
    parents.push_back(&o);
    if (i % 9 == 4) continue;  // a plain object: its children measure from the rect above it
    if (i % 31 == 17) {
      o.AddComponent<Canvas>().scaleWithScreen = false;
      all.push_back(o.GetComponent<ScreenRect>());
      continue;
    }
    auto& r = o.AddComponent<ScreenRect>();
    r.anchorMin = {u(rng) * 0.5f, u(rng) * 0.5f};
    r.anchorMax = i % 3 == 0 ? r.anchorMin : Vec2(0.5f + u(rng) * 0.5f, 0.5f + u(rng) * 0.5f);
    r.pivot = {u(rng), u(rng)};
    r.anchoredPosition = {u(rng) * 200.0f - 100.0f, u(rng) * 200.0f - 100.0f};
    r.sizeDelta = {u(rng) * 300.0f - 50.0f, u(rng) * 300.0f - 50.0f};
    if (i % 4 == 1) r.SetRotation(EulerToQuat({0.0f, 0.0f, u(rng) * 360.0f}));
    if (i % 5 == 2) r.SetScale({0.5f + u(rng), 0.5f + u(rng), 1.0f});
    all.push_back(&r);
  }
  SceneObject* deep = &root;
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
    auto corner = [&](float x, float y) {
      Vec4 s = want * Vec4(x, y, 0.0f, 1.0f);
      return Vec2(s.x, s.y);
    };
    EXPECT_TRUE(SameBits(corners[0], corner(rect.min.x, rect.min.y))) << r->sceneObject().name();
    EXPECT_TRUE(SameBits(corners[2], corner(rect.max.x, rect.max.y))) << r->sceneObject().name();
    Vec2 middle = corner(rect.center().x, rect.center().y);
    EXPECT_TRUE(r->ContainsScreenPoint(middle) || rect.size().x <= 0.0f || rect.size().y <= 0.0f)
        << r->sceneObject().name();
  }
}

}  // namespace
