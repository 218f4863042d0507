#pragma once
// A scroll view: a viewport that shows part of a wider content rectangle, side to side. Its
// position is the bound scroll bar's value: 0 shows the content's left end, 1 its right end.
// A drag on the view pulls the content with the pointer (through the bar); onEndDrag runs when
// the pointer lets go. The screen UI draws without clipping, so the content's children fade out
// as they leave the viewport and stop taking the pointer once they are partly out.

#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Control.h"

namespace engine {

class ScreenRect;
class ScrollBar;

class ScrollView : public PointerTarget {
 public:
  Ref<ScreenRect> content;              // a child of the view, wider than it
  Ref<ScrollBar> horizontalScrollbar;   // optional; the view keeps its own position without one
  bool fadeOutside = true;
  CallbackList<Vec2> onValueChanged;    // the normalized position, when a drag moves it
  CallbackList<> onEndDrag;

  Vec2 normalizedPosition() const;      // x 0..1; y is always 0
  void SetNormalizedPosition(float x);  // through the bar when there is one

  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnLateFrame() override;  // places the content and fades what lies outside

 private:
  float ScrollableScreenWidth() const;  // how far the content can move, in screen pixels
  float position_ = 0.0f;
};

}  // namespace engine
