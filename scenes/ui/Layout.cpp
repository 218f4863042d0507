#include "scenes/ui/Layout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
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
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                   Vec2 size, Color color) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, pivot, position, size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
  return o;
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
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = image;
  Label(o, "Label", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, fontSize);
  return button;
}

// A slider drawn as a track, a fill and an optional handle.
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
    SceneObject& h = o.CreateChild("Handle");
    auto& handleRect = h.AddComponent<engine::ScreenRect>();
    handleRect.sizeDelta = {26.0f, 0.0f};
    auto& handleImage = h.AddComponent<engine::Image>();
    handleImage.color = Color::White();
    handleImage.raycastTarget = false;
    slider.handleRect = handleRect;
  }
  return slider;
}


}  // namespace scenes::ui
