#pragma once
// Small builders for screen UI tests: a canvas at one unit per pixel and rectangles placed by
// their bottom-left corner in screen pixels.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"

namespace ui_test {

inline engine::SceneObject& PixelCanvas(engine::SceneObject& o, int sortOrder = 0) {
  auto& c = o.AddComponent<engine::Canvas>();
  c.scaleWithScreen = false;
  c.sortOrder = sortOrder;
  return o;
}

inline engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Vec2 min,
                                engine::Vec2 size) {
  engine::SceneObject& o = parent.CreateChild(name);
  auto& r = o.AddComponent<engine::ScreenRect>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = min;
  r.sizeDelta = size;
  o.AddComponent<engine::Image>();
  return o;
}

}  // namespace ui_test
