#pragma once
// Screen layout helpers shared by the scene builders: placing a rectangle on its parent, plain
// panels, labels, push buttons and sliders, in the game's colours. Canvas units are 1280 x 720
// with the origin at the bottom left; anchors and pivots are fractions of the parent.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UIPaint.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class ScreenRect;
class Slider;
class Text;
}  // namespace engine

namespace scenes::ui {

namespace colors {
inline const engine::Color kPanel{0.05f, 0.07f, 0.1f, 0.62f};     // see-through dark card
inline const engine::Color kSheet{0.04f, 0.06f, 0.1f, 0.9f};      // a screen laid over the scene
inline const engine::Color kInk = engine::Color::White();
inline const engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline const engine::Color kGo{0.2f, 0.6f, 0.3f, 1.0f};           // the button that moves on
inline const engine::Color kAction{0.15f, 0.45f, 0.85f, 1.0f};    // ordinary buttons
inline const engine::Color kQuiet{0.22f, 0.24f, 0.3f, 0.95f};     // back, close, paging
inline const engine::Color kWarn{0.8f, 0.3f, 0.2f, 1.0f};
inline const engine::Color kLocked{0.3f, 0.3f, 0.32f, 0.95f};
}  // namespace colors

// Gives the object a screen rectangle (or reuses its own) with these anchor, pivot, offset, size.
engine::ScreenRect& Place(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                          engine::Vec2 size);
// A child stretched over the whole parent.
engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name);

engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color = colors::kPanel);

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, engine::Vec2 anchor,
                    engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, engine::Color color = colors::kInk);

// A coloured button with a centred label child named "Label".
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, int fontSize = 26);
engine::Text* ButtonLabel(const engine::Button& button);  // the "Label" child's text, if any

// A bar that fills from the left over a track: the returned image's fill amount is the value.
engine::Image& FillBar(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                       engine::Vec2 position, engine::Vec2 size, engine::Color track, engine::Color fill);

// A slider drawn on `o` as a track, a fill and an optional handle.
engine::Slider& MakeSlider(engine::SceneObject& o, engine::Color track, engine::Color fill, bool handle);

// Text fitting. The UI font is DejaVu Sans; its glyphs average a little over half the size, so
// the estimate errs wide. Used by builders to pick sizes and by tests to check nothing overflows.
float EstimateTextWidth(const std::string& line, int fontSize);
// Lines the label needs at its own width when wrapping (1 when not wrapping) times the line height
// fit inside its height, and no single word is wider than the label.
bool TextFits(const engine::Text& label);

}  // namespace scenes::ui
