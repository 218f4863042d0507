#pragma once
// An on/off switch flipped by a click; the checkmark graphic shows only while on.

#include "engine/events/CallbackList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Control.h"

namespace engine {

class Graphic;

class Toggle : public Control {
 public:
  Ref<Graphic> checkmark;
  CallbackList<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // tells listeners on change
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;
  void OnLateFrame() override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
