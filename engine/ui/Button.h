#pragma once
// A push button: onClick when the pointer goes down and up over it while it is interactable;
// onPressed and onReleased for controls that act while held (steering, pouring).

#include "engine/events/CallbackList.h"
#include "engine/ui/Control.h"

namespace engine {

class Button : public Control {
 public:
  CallbackList<> onClick;
  PointerEventList onPressed;
  PointerEventList onReleased;

  void Click();  // as if tapped; nothing when not interactable

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
