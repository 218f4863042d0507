/*
 * Builds the basic pieces of a screen as child objects with a rectangle and the components they
 * need. Place is the base the others rest on: it gives an object its rectangle, and Panel, Label
 * and PushButton call it before adding graphics. FillBar is two Panels, one inside the other. The
 * parent owns what is created, and callers get a reference to the part they are likely to change
 * later.
 */
#include "scenes/ui/ScreenLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"

namespace scenes::ui {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

engine::ScreenRect& Place(SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rect = o.GetComponent<engine::ScreenRect>();
  if (!rect) rect = &o.AddComponent<engine::ScreenRect>();
  // With both anchors at one point the rectangle does not grow with the parent, so sizeDelta is
  // its plain size.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

engine::ScreenRect& Fill(SceneObject& o) {
  engine::ScreenRect& rect = Place(o, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rect.Stretch();
  return rect;
}

engine::Image& Panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                     Color color) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pivot,
                    Vec2 position, Vec2 size, int fontSize, Color color, engine::TextAlign align) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& label = o.AddComponent<engine::Text>(text);
  label.fontSize = fontSize;
  label.alignment = align;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

// The image keeps its default raycastTarget, unlike a Panel's, while the label on top has it
// switched off, so the pointer meets the button's own graphic.
engine::Button& PushButton(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                           Vec2 pivot, Vec2 position, Vec2 size, Color color, int fontSize) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = image;
  Label(o, "Label", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, fontSize);
  return button;
}

engine::Image& FillBar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                       Color track, Color fill) {
  engine::Image& back = Panel(parent, name, anchor, pivot, position, size, track);
  // The zero rectangle is only a placeholder, since Stretch replaces it on the next line.
  engine::Image& front = Panel(back.sceneObject(), "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 0}, fill);
  front.sceneObject().GetComponent<engine::ScreenRect>()->Stretch();
  front.fillMethod = engine::FillMethod::Horizontal;
  // The bar starts empty until the caller sets a value.
  front.SetFillAmount(0.0f);
  return front;
}

}  // namespace scenes::ui
