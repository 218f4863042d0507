/*
 * Assembles the menus' basic widgets out of child objects, each with a rectangle and an image or
 * text. Most go through Place, which reduces position and size to a single anchor point; Fill
 * stretches that rectangle instead, and the slider's moving parts leave their anchors to the
 * slider. The builders return the part a caller goes on to change, such as a bar's front image.
 * TextFits works the other way, measuring a finished label against the room it has on screen.
 */
#include "scenes/ui/Layout.h"

#include <cmath>
#include <sstream>

#include "engine/render/TextMetrics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"

namespace scenes::ui {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

engine::ScreenRect& Place(SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rect = o.GetComponent<engine::ScreenRect>();
  if (!rect) rect = &o.AddComponent<engine::ScreenRect>();
  // Both anchors meet at one point, so sizeDelta is the whole size and not an addition to the
  // parent's.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

SceneObject& Fill(SceneObject& parent, const std::string& name) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
  return o;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                   Color color) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  // Panels are decoration: left as a target, one could take the pointer from a control it covers.
  image.raycastTarget = false;
  return o;
}

engine::Image& FillBar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                       Color track, Color fill) {
  SceneObject& back = Panel(parent, name, anchor, pivot, position, size, track);
  auto& front = Fill(back, "Fill").AddComponent<engine::Image>();
  front.color = fill;
  front.raycastTarget = false;
  front.fillMethod = engine::FillMethod::Horizontal;
  // The bar starts empty until the caller sets a value.
  front.SetFillAmount(0.0f);
  return front;
}

engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pivot,
                    Vec2 position, Vec2 size, int fontSize, engine::TextAlign align, Color color) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& label = o.AddComponent<engine::Text>(text);
  label.fontSize = fontSize;
  label.alignment = align;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

engine::Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                           Vec2 pivot, Vec2 position, Vec2 size, Color color, int fontSize) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  // Not made with Panel, which turns raycastTarget off: this image has to receive the pointer for
  // the button to be pressed.
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = image;
  // A little inside the button, so text never touches its edge.
  Label(o, "Label", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size - Vec2{12.0f, 4.0f}, fontSize);
  return button;
}

// Finds the text by the child name that MakeButton gives it, so renaming that child makes this
// return null.
engine::Text* ButtonLabel(const engine::Button& button) {
  SceneObject* label = button.sceneObject().FindChild("Label");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

// Sets no position or size on the object itself; that rectangle is the caller's business.
engine::Slider& MakeSlider(SceneObject& o, Color track, Color fill, bool handle) {
  auto& back = o.AddComponent<engine::Image>();
  back.color = track;
  SceneObject& fillObject = o.CreateChild("Fill");
  auto& fillRect = fillObject.AddComponent<engine::ScreenRect>();
  fillRect.sizeDelta = {0.0f, 0.0f};  // the slider sets the anchors to the value
  auto& fillImage = fillObject.AddComponent<engine::Image>();
  fillImage.color = fill;
  fillImage.raycastTarget = false;
  auto& slider = o.AddComponent<engine::Slider>();
  slider.targetGraphic = back;
  slider.fillRect = fillRect;
  if (handle) {
    // Created after the fill, so the handle is drawn over it.
    SceneObject& h = o.CreateChild("Handle");
    auto& handleRect = h.AddComponent<engine::ScreenRect>();
    // A fixed width of 26, with no height added to what the anchors span.
    handleRect.sizeDelta = {26.0f, 0.0f};
    auto& handleImage = h.AddComponent<engine::Image>();
    handleImage.color = Color::White();
    handleImage.raycastTarget = false;
    slider.handleRect = handleRect;
    slider.keepHandleInside = true;  // a knob at full travel stays in its box
  }
  return slider;
}

float EstimateTextWidth(const std::string& line, int fontSize) { return engine::MeasureText(line, fontSize).x; }

bool TextFits(const engine::Text& label) {
  const engine::ScreenRect* rect = label.rectTransform();
  // A label without a rectangle or without text has nothing to overflow and counts as fitting.
  if (!rect || label.text().empty()) return true;
  // In screen pixels, as the renderer will draw it.
  int px = label.pixelSize();
  engine::UIRect screen = rect->ScreenBounds();
  Vec2 room = screen.size();
  // Must come before the wrapped measurement: a width below one pixel would truncate to 0 there,
  // which is the value passed for no wrapping.
  if (room.x < 1.0f || room.y < 1.0f) return false;
  // A word wider than the label would be broken mid-word: that is an overflow too.
  std::istringstream words(label.text());
  // Half a pixel of slack absorbs rounding: in a room 100 wide, a word of 100.5 passes and one of
  // 100.6 fails.
  for (std::string word; words >> word;)
    if (engine::MeasureText(word, px).x > room.x + 0.5f) return false;
  // The wrap width is cut to whole pixels, so a room of 120.7 wraps at 120, slightly on the strict
  // side.
  Vec2 size = engine::MeasureText(label.text(), px, label.wrap ? int(room.x) : 0);
  return size.x <= room.x + 0.5f && size.y <= room.y + 0.5f;
}

}  // namespace scenes::ui
