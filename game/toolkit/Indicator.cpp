#include "game/toolkit/Indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

namespace BRIXTOOLS::UI::Indicators {

using engine::Vec2;
using engine::Vec3;

engine::ScreenRect* Indicator::Rect() {
  // A marker made before its rectangle was given one finds it on first use.
  if (!rectangle) rectangle = GetComponent<engine::ScreenRect>();
  return rectangle.get();
}

void Indicator::ShowIndicatorAtWorldPosition(const std::string& text, Vec3 worldPosition) {
  SetInfoText(text);
  SetIndicatorPosition(worldPosition);
}

void Indicator::SetInfoText(const std::string& text) {
  if (engine::Text* t = infoText.get()) t->SetText(text);
}

void Indicator::SetIndicatorPosition(Vec3 worldPosition) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;  // nothing to project with: the marker stays where it is
  Vec3 viewport = camera->WorldToViewport(worldPosition);
  // Behind the camera the projection comes out mirrored; turn it back and put it on an edge.
  Vec3 v = viewport.z < 0.0f ? VecFixEdge(VecInvert(viewport)) : viewport;
  ClampIndicatorPosition(camera->ViewportToScreen({v.x, v.y}));
}

void Indicator::ClampIndicatorPosition(Vec2 reference) {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  // On a screen narrower than twice the padding the marker keeps to the centre line.
  Vec2 at{std::clamp(reference.x, std::min(padding, w * 0.5f), std::max(w - padding, w * 0.5f)),
          std::clamp(reference.y, std::min(padding, h * 0.5f), std::max(h - padding, h * 0.5f))};
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  engine::ScreenRect* r = Rect();
  if (!r) return;
  Vec2 now = ScreenPosition();
  // The offset lives in the parent's units: measure both points there, so a scaled canvas or a
  // turned parent still lands the pivot on the pixel.
  engine::SceneObject* parent = r->sceneObject().parent();
  engine::ScreenRect* parentRect = parent ? parent->GetComponent<engine::ScreenRect>() : nullptr;
  Vec2 from, to;
  if (parentRect && parentRect->ScreenToLocal(now, from) && parentRect->ScreenToLocal(at, to)) {
    r->anchoredPosition += to - from;
    return;
  }
  const engine::Canvas* canvas = r->sceneObject().GetComponentInParent<engine::Canvas>();
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  if (k > 0.0f) r->anchoredPosition += (at - now) / k;
}

Vec2 Indicator::ScreenPosition() const {
  const engine::ScreenRect* r = rectangle ? rectangle.get() : GetComponent<engine::ScreenRect>();
  if (!r) return {0.0f, 0.0f};
  engine::Vec4 p = r->localToScreen() * engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  return {p.x, p.y};
}

float Indicator::VecMin(Vec3 v) const { return std::min({v.x, v.y, 0.0f}); }
float Indicator::VecMax(Vec3 v) const { return std::max({v.x, v.y, 0.0f}); }

float Indicator::DirectionPreference(float lowerValue, float highestValue) const {
  return std::max(std::abs(lowerValue), std::abs(highestValue));
}

Vec3 Indicator::VecInvert(Vec3 v) const { return {1.0f - v.x, 1.0f - v.y, 0.0f}; }

Vec3 Indicator::VecFixEdge(Vec3 v) const {
  float hi = VecMax(v), lo = VecMin(v);
  // The positive side dominates (or the point is at the origin): out to the right and/or top.
  // Otherwise the clamp puts a point beyond the left or bottom edge on that edge.
  if (DirectionPreference(lo, hi) == hi) {
    if (v.x == hi) v.x = 1.0f;
    if (v.y == hi) v.y = 1.0f;
  }
  return v;
}

}  // namespace BRIXTOOLS::UI::Indicators
