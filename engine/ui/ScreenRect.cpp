#include "engine/ui/ScreenRect.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
const ScreenRect* ParentScreenRect(const ScreenRect& r) {
  for (const SceneObject* o = r.sceneObject().parent(); o; o = o->parent())
    if (auto* p = o->GetComponent<ScreenRect>()) return p;
  return nullptr;
}
}  // namespace

void ScreenRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

UIRect ScreenRect::parentRect() const {
  if (const ScreenRect* p = ParentScreenRect(*this)) return p->rect();
  return {{0, 0}, {float(Screen::width()), float(Screen::height())}};
}

UIRect ScreenRect::rect() const {
  if (auto* c = GetComponent<Canvas>()) return {{0, 0}, c->canvasSize()};
  UIRect p = parentRect();
  Vec2 span = p.size() * (anchorMax - anchorMin);
  Vec2 size = span + sizeDelta;
  return {-pivot * size, (Vec2(1.0f) - pivot) * size};
}

// The rect and the matrix of each level worked out from the root rect down, once each: asking
// the parent for both at every level would redo the levels above again and again. The same
// products in the same order as asking level by level.
ScreenRect::Placement ScreenRect::Place() const {
  const ScreenRect* chain[kDeepest];
  int depth = 0;
  for (const ScreenRect* r = this; r && depth < kDeepest; r = ParentScreenRect(*r)) chain[depth++] = r;
  // A deeper tree than any screen has: the top of it is worked out the long way.
  const ScreenRect* top = chain[depth - 1];
  const ScreenRect* aboveTop = depth == kDeepest ? ParentScreenRect(*top) : nullptr;
  Placement above;
  if (aboveTop) above = {aboveTop->rect(), aboveTop->localToScreen()};
  bool hasParent = aboveTop != nullptr;
  for (int i = depth - 1; i >= 0; --i) {
    const ScreenRect& r = *chain[i];
    Placement here;
    if (auto* c = r.GetComponent<Canvas>()) {
      float k = c->scaleFactor();
      here.rect = {{0, 0}, c->canvasSize()};
      here.toScreen = glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f));
    } else {
      UIRect p = hasParent ? above.rect : UIRect{{0, 0}, {float(Screen::width()), float(Screen::height())}};
      Vec2 size = p.size() * (r.anchorMax - r.anchorMin) + r.sizeDelta;
      here.rect = {-r.pivot * size, (Vec2(1.0f) - r.pivot) * size};
      Mat4 parentToScreen = hasParent ? above.toScreen : Mat4(1.0f);
      Vec2 aMin = p.min + r.anchorMin * p.size();
      Vec2 aMax = p.min + r.anchorMax * p.size();
      Vec2 pivotAt = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
      const SceneObject& o = r.sceneObject();
      here.toScreen = parentToScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) *
                      glm::mat4_cast(o.localRotation()) * glm::scale(Mat4(1.0f), o.localScale());
    }
    above = here;
    hasParent = true;
  }
  return above;
}

Mat4 ScreenRect::localToScreen() const { return Place().toScreen; }

std::array<Vec2, 4> ScreenRect::ScreenCorners() const {
  Placement placed = Place();
  UIRect r = placed.rect;
  const Mat4& m = placed.toScreen;
  auto P = [&](float x, float y) {
    Vec4 s = m * Vec4(x, y, 0.0f, 1.0f);
    return Vec2(s.x, s.y);
  };
  return {P(r.min.x, r.min.y), P(r.min.x, r.max.y), P(r.max.x, r.max.y), P(r.max.x, r.min.y)};
}

UIRect ScreenRect::ScreenBounds() const {
  auto c = ScreenCorners();
  UIRect b{c[0], c[0]};
  for (auto& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

bool ScreenRect::ScreenToLocal(Vec2 screen, Vec2& local) const { return ToLocal(localToScreen(), screen, local); }

bool ScreenRect::ToLocal(const Mat4& m, Vec2 screen, Vec2& local) {
  // Only the plane's 2D part matters; a rectangle turned edge-on cannot be hit.
  glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
  float det = glm::determinant(a);
  if (std::abs(det) < 1e-8f) return false;
  local = glm::inverse(a) * (screen - Vec2(m[3]));
  return true;
}

bool ScreenRect::ContainsScreenPoint(Vec2 screen) const {
  Placement placed = Place();
  Vec2 local;
  return ToLocal(placed.toScreen, screen, local) && placed.rect.Contains(local);
}

}  // namespace engine
