/*
 * Works out where and in what colour labels and images appear and hands the result to a UIPaint.
 * Both take their place from the ScreenRect on the same object and paint nothing without one. The
 * colour is the graphic's own times its tint, with alpha lowered by the canvas groups above.
 * Images are laid out in the rectangle's own units and converted to screen points last, so fitting
 * and filling ignore the canvas scale.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

ScreenRect* Graphic::rectTransform() const { return GetComponent<ScreenRect>(); }
Canvas* Graphic::canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

Color Graphic::EffectiveColor() const {
  Color c = color * tint;
  c.a *= CanvasGroup::EffectiveAlpha(sceneObject());
  return c;
}

int Text::pixelSize() const {
  Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  if (ScreenRect* r = rectTransform()) {
    // Screen pixels per own unit along the label's width (or height, for a label with no width).
    auto corners = r->ScreenCorners();
    Vec2 size = r->rect().size();
    // Corners 0 and 3 span the width, 0 and 1 the height. A label 200 units wide that covers 300
    // pixels gives k = 1.5, so font size 20 becomes 30 pixels.
    if (size.x > 0.0f) k = glm::length(corners[3] - corners[0]) / size.x;
    else if (size.y > 0.0f) k = glm::length(corners[1] - corners[0]) / size.y;
  }
  return std::max(1, int(std::lround(float(fontSize) * k)));
}

void Text::Paint(UIPaint& paint) const {
  ScreenRect* r = rectTransform();
  if (!r || text_.empty()) return;
  paint.Text(text_, pixelSize(), EffectiveColor(), r->ScreenCorners(), alignment, wrap);
}

void Image::SetFillAmount(float amount) {
  // clamp would let a not-a-number through, since its comparisons are all false, so that case is
  // turned into empty first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Paint(UIPaint& paint) const {
  ScreenRect* r = rectTransform();
  if (!r) return;
  Color col = EffectiveColor();
  TexturePtr tex;
  if (sprite) {
    col = col * sprite->color;
    tex = sprite->texture;
  }
  if (col.a <= 0.0f) return;
  UIRect rect = r->rect();
  if (preserveAspect && tex && !tex->empty()) {
    float ta = float(tex->width()) / float(tex->height());
    Vec2 s = rect.size();
    // Shrinks the longer side and centres the rest. A 2:1 texture in a 300x100 rectangle becomes
    // 200 wide with 50 free on each side; in a 100x100 one it becomes 50 high with 25 free above
    // and below.
    if (s.y > 0 && s.x / s.y > ta) {
      float w = s.y * ta;
      rect.min.x += (s.x - w) * 0.5f;
      rect.max.x = rect.min.x + w;
    } else if (s.x > 0) {
      float h = s.x / ta;
      rect.min.y += (s.y - h) * 0.5f;
      rect.max.y = rect.min.y + h;
    }
  }
  Mat4 m = r->localToScreen();
  auto ToScreen = [&](Vec2 p) {
    Vec4 s = m * Vec4(p, 0.0f, 1.0f);
    return Vec2(s.x, s.y);
  };
  Vec2 size = rect.size();
  // Measured against the whole fitted rectangle, so a partial fill crops the texture instead of
  // squeezing it.
  auto Uv = [&](Vec2 p) {
    return Vec2(size.x != 0 ? (p.x - rect.min.x) / size.x : 0, size.y != 0 ? (p.y - rect.min.y) / size.y : 0);
  };
  auto QuadOf = [&](Vec2 mn, Vec2 mx) {
    paint.Quad({ToScreen(mn), ToScreen({mn.x, mx.y}), ToScreen(mx), ToScreen({mx.x, mn.y})}, col, tex, Uv(mn), Uv(mx));
  };
  float f = fillAmount_;
  switch (fillMethod) {
    case FillMethod::None:
      QuadOf(rect.min, rect.max);
      return;
    case FillMethod::Horizontal: {
      if (f <= 0.0f) return;
      float w = size.x * f;
      if (fillOrigin == 1) QuadOf({rect.max.x - w, rect.min.y}, rect.max);
      else QuadOf(rect.min, {rect.min.x + w, rect.max.y});
      return;
    }
    case FillMethod::Vertical: {
      if (f <= 0.0f) return;
      float h = size.y * f;
      if (fillOrigin == 1) QuadOf({rect.min.x, rect.max.y - h}, rect.max);
      else QuadOf(rect.min, {rect.max.x, rect.min.y + h});
      return;
    }
    case FillMethod::Radial360: {
      if (f <= 0.0f) return;
      Vec2 c = rect.center(), h = size * 0.5f;
      if (h.x <= 0 || h.y <= 0) return;
      // Angles in a square space so corners sit at 45 degree steps; clockwise runs negative.
      static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      float start = kStart[std::clamp(fillOrigin, 0, 3)];
      float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
      std::vector<float> angles{start};
      // Each corner passed by the sweep needs its own vertex, or the fan would cut across it. With
      // origin 0, clockwise and f = 0.25, the sweep runs from -90 to -180 and picks up -135,
      // giving two triangles.
      for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * float(k);
        bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
      }
      angles.push_back(start + sweep);
      // The start and end angles stay in place; only the corners between them are put in sweep
      // order.
      if (sweep < 0) std::sort(angles.begin() + 1, angles.end() - 1, std::greater<float>());
      else std::sort(angles.begin() + 1, angles.end() - 1);
      auto Edge = [&](float deg) {
        float a = glm::radians(deg);
        Vec2 d(std::cos(a), std::sin(a));
        // Pushes the unit direction out to the edge of a square of half size 1 before h stretches
        // it: 45 degrees becomes (1, 1), exactly a corner of the rectangle.
        float s = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return c + Vec2(d.x * s * h.x, d.y * s * h.y);
      };
      std::vector<UIVertex> verts;
      for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = Edge(angles[i]), b = Edge(angles[i + 1]);
        verts.push_back({ToScreen(c), Uv(c), col});
        verts.push_back({ToScreen(a), Uv(a), col});
        verts.push_back({ToScreen(b), Uv(b), col});
      }
      paint.Triangles(std::move(verts), tex);
      return;
    }
  }
}

}  // namespace engine
