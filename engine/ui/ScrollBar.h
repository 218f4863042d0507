#pragma once
// A scroll bar: value 0..1 is where the handle sits along the bar, size 0..1 how much of the bar
// the handle covers. Vertical bars run bottom (0) to top (1).

#include "engine/events/CallbackList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Control.h"

namespace engine {

class ScreenRect;

class ScrollBar : public Control {
 public:
  bool vertical = false;
  int numberOfSteps = 0;  // 0: continuous; else the value snaps to that many positions
  Ref<ScreenRect> handleRect;
  CallbackList<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamped to 0..1 (and snapped); tells listeners on change
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);   // clamped to 0..1

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnLateFrame() override;

 private:
  void SetFromPointer(Vec2 screen);
  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace engine
