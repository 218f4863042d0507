/*
 * Builds a short word on a dark pill under a parent object, then moves it up and fades it until it
 * is removed. PopText assembles the objects and hands the same duration to RiseAndFade and to
 * SelfDestruct, so the fade reaches zero as the delay runs out. RiseAndFade notes each graphic's
 * starting alpha once, then works from those values every frame.
 */
#include "scenes/ui/PopText.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/toolkit/utilities/SelfDestruct.h"
#include "scenes/ui/Layout.h"

namespace scenes::ui {

void RiseAndFade::OnStarted() {
  for (engine::Graphic* g : sceneObject().GetComponentsInChildren<engine::Graphic>()) faded_.emplace_back(g, g->color.a);
}

void RiseAndFade::OnFrame() {
  float dt = engine::Time::deltaTime();
  age_ += dt;
  if (auto* rect = GetComponent<engine::ScreenRect>()) rect->anchoredPosition.y += rise / seconds * dt;
  // Full for the first half, then fading out.
  float left = std::clamp(2.0f - 2.0f * age_ / seconds, 0.0f, 1.0f);
  // Scales the noted alpha, not the current one, so frames do not compound: at 0.675 s of 0.9 the
  // factor is 2 - 1.5 = 0.5 and the pill's 0.7 becomes 0.35.
  for (auto& [graphic, alpha] : faded_)
    if (graphic) graphic->color.a = alpha * left;
}

engine::SceneObject& PopText(engine::SceneObject& parent, const std::string& text, engine::Vec2 position,
                             engine::Color color, int fontSize, float seconds) {
  // A dark pill behind the word, so it reads over grass and straw alike.
  float width = EstimateTextWidth(text, fontSize) + 28.0f, height = float(fontSize) + 14.0f;
  engine::SceneObject& o = Panel(parent, "Pop", {0.5f, 1.0f}, {0.5f, 0.0f}, position, {width, height},
                                 engine::Color{0.05f, 0.07f, 0.1f, 0.7f});
  o.GetComponent<engine::Image>()->raycastTarget = false;
  Label(o, "Text", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height}, fontSize, engine::TextAlign::MiddleCenter,
        color)
      .raycastTarget = false;
  // Added after the label, so the pill and its text both exist when OnStarted collects the
  // graphics.
  o.AddComponent<RiseAndFade>().seconds = seconds;
  o.AddComponent<SelfDestruct>()._delay = seconds;
  return o;
}

}  // namespace scenes::ui
