#pragma once
// Screen layout helpers shared by the scene builders. Canvas units: 1280 x 720, origin bottom
// left. Each helper makes a child object placed by anchor, pivot, position and size.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class SceneObject;
class ScreenRect;
class Slider;
}  // namespace engine

namespace scenes::ui {

inline const engine::Color kPanel{0.05f, 0.07f, 0.1f, 0.62f};
inline const engine::Color kInk = engine::Color::White();
inline const engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};

engine::ScreenRect& Place(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                          engine::Vec2 size);
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color = kPanel);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, engine::Color color = kInk);
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, int fontSize = 26);
// A slider drawn as a track, a fill and an optional handle, on an object already placed.
engine::Slider& MakeSlider(engine::SceneObject& o, engine::Color track, engine::Color fill, bool handle);

}  // namespace scenes::ui
