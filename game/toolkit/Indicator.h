#pragma once
// Indicator: a screen marker that points at something in the world. It projects the world
// position with the main camera and keeps the marker inside the screen by `padding` pixels, so
// a target off to one side sits at that edge. A target behind the camera is mirrored through the
// screen's centre first (behind-left shows on the right), then pushed out to the edge on its
// stronger side.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Text;
}

namespace BRIXTOOLS::UI::Indicators {

class Indicator : public BRIXTOOLS::UI::BrixUIElement {
 public:
  engine::Ref<engine::Text> infoText;  // optional
  float padding = 100.0f;              // screen pixels kept clear at every border

  virtual void ShowIndicatorAtWorldPosition(const std::string& text, engine::Vec3 worldPosition);
  virtual void SetInfoText(const std::string& text);
  virtual void SetIndicatorPosition(engine::Vec3 worldPosition);
  // Places the marker's pivot at the screen point, kept `padding` inside the borders.
  virtual void ClampIndicatorPosition(engine::Vec2 reference);

  virtual float VecMin(engine::Vec3 v) const;  // the smallest of x, y and 0
  virtual float VecMax(engine::Vec3 v) const;  // the largest of x, y and 0
  virtual float DirectionPreference(float lowerValue, float highestValue) const;
  virtual engine::Vec3 VecInvert(engine::Vec3 v) const;   // (1 - x, 1 - y, 0)
  virtual engine::Vec3 VecFixEdge(engine::Vec3 v) const;  // out to the right or top edge

  // Where the marker's pivot is on the screen now (pixels), or (0, 0) without a rectangle.
  engine::Vec2 ScreenPosition() const;

 private:
  engine::ScreenRect* Rect();
};

}  // namespace BRIXTOOLS::UI::Indicators
