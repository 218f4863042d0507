#pragma once
// A value between minValue and maxValue shown by a fill rectangle (stretched from the left to the
// value) and an optional handle; dragging along the slider sets the value. A handle kept inside
// travels between half its width from either end, so at the ends it stays within the box.

#include "engine/events/CallbackList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Control.h"

namespace engine {

class ScreenRect;

class Slider : public Control {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<ScreenRect> fillRect;
  Ref<ScreenRect> handleRect;
  bool keepHandleInside = false;  // else the handle's middle marks the value, ends included
  CallbackList<float> onValueChanged;

  float value() const { return Clamped(value_); }  // also when the range moved since
  void SetValue(float v);                 // clamped (and rounded if wholeNumbers); tells listeners on change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;          // 0..1
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnLateFrame() override;  // lays out fill and handle

 private:
  float Clamped(float v) const;
  float HandleInset() const;  // half the handle's width while it is kept inside, else 0
  void SetFromPointer(Vec2 screen);
  float value_ = 0.0f;
};

}  // namespace engine
