#pragma once
// Keyboard use of the menus. A focus scope marks a screen or a popup; the top-most open scope
// (the last active one in hierarchy order) owns the keys. Arrows move the focus to the nearest
// usable button in that direction, Tab and Shift+Tab walk the buttons in order, Enter or Space
// presses the focused button and Esc runs the scope's back action. The focus is drawn as a frame
// round the button once a key has been used, and hidden again when the mouse moves.

#include <vector>

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
}

namespace scenes::ui {

class FocusScope : public engine::Component {
 public:
  VoidEvent onBack;                         // Esc; nothing happens when empty
  engine::Ref<engine::Button> firstFocus;   // where the focus lands when the scope opens
};

class MenuNavigator : public engine::Component {
 public:
  bool showFocus = false;  // a key has been used since the mouse last moved

  FocusScope* TopScope() const;
  std::vector<engine::Button*> Candidates() const;  // usable buttons of the top scope, in order
  engine::Button* focused() const { return focused_.get(); }
  void Focus(engine::Button* button);

  void Move(engine::Vec2 direction);  // to the nearest candidate that way; stays when none
  void Step(int by);                  // through the candidates in order, wrapping
  void Press();
  void Back();

  void OnFrame() override;

 private:
  void KeepFocusValid();
  engine::Ref<engine::Button> focused_;
  engine::Ref<FocusScope> scope_;
};

// Draws the navigator's focus frame; put it on the last child of the top canvas so it draws last.
class FocusFrame : public engine::Graphic {
 public:
  engine::Ref<MenuNavigator> navigator;
  float thickness = 4.0f;  // screen pixels
  float margin = 3.0f;

  FocusFrame() {
    color = {1.0f, 0.85f, 0.2f, 1.0f};
    raycastTarget = false;
  }
  void Paint(engine::UIPaint& paint) const override;
};

}  // namespace scenes::ui
