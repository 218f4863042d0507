#include "scenes/ui/PopText.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/toolkit/utilities/SelfDestruct.h"
#include "scenes/ui/Layout.h"

namespace scenes::ui {

void RiseAndFade::OnFrame() {
  float dt = engine::Time::deltaTime();
  age_ += dt;
  if (auto* rect = GetComponent<engine::ScreenRect>()) rect->anchoredPosition.y += rise / seconds * dt;
  if (auto* text = GetComponent<engine::Text>()) text->color.a = std::clamp(1.0f - age_ / seconds, 0.0f, 1.0f);
}

engine::SceneObject& PopText(engine::SceneObject& parent, const std::string& text, engine::Vec2 position,
                             engine::Color color, int fontSize, float seconds) {
  engine::Text& label = Label(parent, "Pop", text, {0.5f, 1.0f}, {0.5f, 0.5f}, position, {160, float(fontSize) + 12},
                              fontSize, engine::TextAlign::MiddleCenter, color);
  label.raycastTarget = false;
  engine::SceneObject& o = label.sceneObject();
  o.AddComponent<RiseAndFade>().seconds = seconds;
  o.AddComponent<SelfDestruct>()._delay = seconds;
  return o;
}

}  // namespace scenes::ui
