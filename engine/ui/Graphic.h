#pragma once
// Something drawn on a canvas: a text label or an image. A graphic that is a pointer target takes
// the pointer where it is drawn, so what lies below it does not.

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPaint.h"

namespace engine {

class ScreenRect;
class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  ScreenRect* rectTransform() const;  // the object's screen rectangle, or null
  Canvas* canvas() const;             // the nearest canvas above (or on) the object
  // colour x canvas-group alpha x the tint the owning control asks for
  Color EffectiveColor() const;
  Color tint = Color::White();        // set by controls for their pressed/disabled look

  virtual void Paint(UIPaint& paint) const = 0;
};

class Text : public Graphic {
 public:
  Text() { color = Color::Black(); }
  explicit Text(std::string text) : Text() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  int fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;   // break lines at the rectangle's width

  // The size drawn, in screen pixels: fontSize times the canvas's scale and every scale on the
  // way down to the label, so a panel that grows grows its text with it.
  int pixelSize() const;

  void Paint(UIPaint& paint) const override;

 private:
  std::string text_;
};

}  // namespace engine
