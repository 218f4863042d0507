#pragma once
// An image on a canvas: a sprite, or a plain colour without one. Filled images show only a part
// of themselves, from fillOrigin, for gauges and timers.

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(SpritePtr sprite) : sprite(std::move(sprite)) {}

  SpritePtr sprite;  // null: a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left (where the sweep starts).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN reads as 0

  void Paint(UIPaint& paint) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
