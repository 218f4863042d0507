#pragma once
// What a screen control is told about a pointer (the mouse or one finger).

#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;      // -1 the mouse, else a touch's finger id
  int button = 0;         // 0 left / the finger, 1 right, 2 middle
  Vec2 position{0.0f};    // screen pixels, origin bottom left
  Vec2 delta{0.0f};       // movement since the last event
  Vec2 pressPosition{0.0f};
  bool dragging = false;
};

using PointerEventList = CallbackList<const PointerEvent&>;

}  // namespace engine
