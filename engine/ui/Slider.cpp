/*
 * Turns pointer positions and clicks into the values of sliders, toggles and scroll bars, and lays
 * out their parts from those values. A press or drag is mapped into the control's own rectangle,
 * then to a 0..1 fraction, and goes through the notifying setter. The late frame step writes the
 * stored value back into anchors or the checkmark, so changes made without notifying show up too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The bounds are sorted first because std::clamp needs low before high, so a slider may run
// backwards with minValue above maxValue. NaN becomes the lower bound.
float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  float c = Clamped(v);
  // Compares with the clamped old value, since the range may have moved: with 8 stored and
  // maxValue now 5, setting 5 stores 5 and tells nobody, as value() already read 5.
  if (c == Clamped(value_)) {
    value_ = c;
    return;
  }
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamped(v); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) t = 0.0f;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::HandleInset() const {
  const ScreenRect* h = handleRect.get();
  const auto* r = GetComponent<ScreenRect>();
  if (!keepHandleInside || !h || !r) return 0.0f;
  float half = std::max(0.0f, h->size().x * 0.5f);
  // Capped at half the slider's width, so a handle wider than the slider leaves a travel of 0, not
  // a negative one.
  return std::min(half, r->rect().size().x * 0.5f);
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* r = GetComponent<ScreenRect>();
  Vec2 local;
  if (!r || !r->ScreenToLocal(screen, local)) return;
  UIRect rc = r->rect();
  // The pointer asks for where the handle's middle would be.
  float inset = HandleInset();
  float travel = rc.size().x - 2.0f * inset;
  if (travel <= 0) return;
  // For a slider 200 wide with a kept-in handle of 20, the inset is 10 and the travel 180; a
  // pointer 100 from the left gives 90 / 180 = 0.5.
  SetNormalizedValue((local.x - rc.min.x - inset) / travel);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The base call comes first because pressed_ is read right after it.
  Control::OnPointerDown(e);
  if (pressed_) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (pressed_ && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnLateFrame() {
  Control::OnLateFrame();
  float t = normalizedValue();
  if (ScreenRect* f = fillRect.get()) {
    f->anchorMin = {0.0f, 0.0f};
    f->anchorMax = {t, 1.0f};
  }
  if (ScreenRect* h = handleRect.get()) {
    // Both anchors share one x, so the handle's width is its sizeDelta.x and does not change with
    // the value.
    h->anchorMin = {t, 0.0f};
    h->anchorMax = {t, 1.0f};
    // Kept inside: from half a handle in at the left end to half a handle in at the right.
    if (keepHandleInside) h->anchoredPosition.x = HandleInset() * (1.0f - 2.0f * t);
  }
}

void Toggle::SetIsOn(bool on) {
  // Setting the same state again is silent, so a listener that sets it back to the value it was
  // told does not loop.
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnLateFrame() {
  Control::OnLateFrame();
  if (Graphic* g = checkmark.get()) g->SetEnabled(isOn_);
}

void ScrollBar::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) v = 0.0f;
  v = std::clamp(v, 0.0f, 1.0f);
  // Five steps give the positions 0, 0.25, 0.5, 0.75 and 1: 0.6 * 4 = 2.4 rounds to 2, which is
  // 0.5. A count of 1 is treated as continuous, which avoids dividing by zero.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  value_ = v;
}

void ScrollBar::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and snapping, so a drag within one step does not notify.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void ScrollBar::SetSize(float s) { size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f); }

void ScrollBar::SetFromPointer(Vec2 screen) {
  auto* r = GetComponent<ScreenRect>();
  Vec2 local;
  if (!r || !r->ScreenToLocal(screen, local)) return;
  UIRect rc = r->rect();
  float len = vertical ? rc.size().y : rc.size().x;
  float at = vertical ? local.y - rc.min.y : local.x - rc.min.x;
  float free = len * (1.0f - size_);
  if (free <= 0.0f) return;
  // Puts the handle's middle under the pointer. On a bar of 200 with size 0.2, free is 160; a
  // pointer at 100 gives (100 - 20) / 160 = 0.5.
  SetValue((at - len * size_ * 0.5f) / free);
}

void ScrollBar::OnPointerDown(const PointerEvent& e) {
  Control::OnPointerDown(e);
  if (pressed_) SetFromPointer(e.position);
}

void ScrollBar::OnDrag(const PointerEvent& e) {
  if (pressed_ && IsInteractable()) SetFromPointer(e.position);
}

void ScrollBar::OnLateFrame() {
  Control::OnLateFrame();
  if (ScreenRect* h = handleRect.get()) {
    // The handle slides over what its size leaves free: value 0.5 and size 0.2 give 0.4 to 0.6,
    // and value 1 ends exactly at 1.
    float lo = value_ * (1.0f - size_), hi = lo + size_;
    if (vertical) {
      h->anchorMin = {0.0f, lo};
      h->anchorMax = {1.0f, hi};
    } else {
      h->anchorMin = {lo, 0.0f};
      h->anchorMax = {hi, 1.0f};
    }
  }
}

}  // namespace engine
