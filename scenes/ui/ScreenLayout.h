#pragma once
// Layout helpers for screens built in code. Canvas units: a 1280 x 720 layout, origin bottom
// left; anchors and pivots are fractions of the parent rectangle.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class ScreenRect;
}  // namespace engine

namespace scenes::ui {

// The object's screen rectangle, made if it has none.
engine::ScreenRect& Place(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                          engine::Vec2 size);
engine::ScreenRect& Fill(engine::SceneObject& o);  // stretched over the whole parent

// A plain rectangle of colour that lets the pointer through.
engine::Image& Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                     engine::Vec2 position, engine::Vec2 size, engine::Color color);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::Color color = engine::Color::White(),
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);
engine::Button& PushButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, int fontSize = 26);
// A bar that fills from the left: the returned image's fill amount is the value.
engine::Image& FillBar(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                       engine::Vec2 position, engine::Vec2 size, engine::Color track, engine::Color fill);

}  // namespace scenes::ui
