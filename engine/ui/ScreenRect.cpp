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

Mat4 ScreenRect::localToScreen() const {
  if (auto* c = GetComponent<Canvas>()) {
    float k = c->scaleFactor();
    return glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f));
  }
  const ScreenRect* parent = ParentScreenRect(*this);
  Mat4 parentToScreen = parent ? parent->localToScreen() : Mat4(1.0f);
  UIRect p = parent ? parent->rect() : parentRect();
  Vec2 aMin = p.min + anchorMin * p.size();
  Vec2 aMax = p.min + anchorMax * p.size();
  Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const SceneObject& o = sceneObject();
  return parentToScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) * glm::mat4_cast(o.localRotation()) *
         glm::scale(Mat4(1.0f), o.localScale());
}

std::array<Vec2, 4> ScreenRect::ScreenCorners() const {
  UIRect r = rect();
  Mat4 m = localToScreen();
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

bool ScreenRect::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Mat4 m = localToScreen();
  // Only the plane's 2D part matters; a rectangle turned edge-on cannot be hit.
  glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
  float det = glm::determinant(a);
  if (std::abs(det) < 1e-8f) return false;
  local = glm::inverse(a) * (screen - Vec2(m[3]));
  return true;
}

bool ScreenRect::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
