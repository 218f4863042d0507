#pragma once
// Pointer, touch and keyboard, as seen by this frame: what is held, what went down and what went
// up since the last frame. The snapshot is taken once per frame (InputSystem::OnInput), so every
// component sees the same input. Windowed runs feed it from SDL events; tests and the autoplayer
// feed it through the Simulate calls, which take effect at the next snapshot. Pointer positions
// are screen pixels with the origin at the bottom left and y up. A finger also drives the pointer
// (button 0), so mouse-style code works on touch screens.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

enum class Key : int {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kPointerButtons = 3;  // 0 left, 1 right, 2 middle

  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down since the last frame
  static bool GetKeyUp(Key key);    // went up since the last frame
  static bool anyKey();
  static bool anyKeyDown();

  static Vec2 pointerPosition();
  static Vec2 pointerDelta();
  static bool GetPointerButton(int button);
  static bool GetPointerButtonDown(int button);
  static bool GetPointerButtonUp(int button);
  static float scrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  static const std::vector<Touch>& touches();

  // Simulated input: queued like real events, seen from the next snapshot on.
  static void SimulateKey(Key key, bool down);
  static void SimulatePointerMove(Vec2 position);
  static void SimulatePointerButton(int button, bool down);
  static void SimulatePointerButton(int button, bool down, Vec2 position);
  static void SimulateScroll(float amount);
  static void SimulateTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void SimulateTap(Vec2 position);  // down now, up at the following snapshot

  // Takes this frame's snapshot from the queued events. Called by the input system.
  static void BeginFrame();
  static void Reset();  // everything released, queue emptied
  // Clears this frame's key presses and releases, so code later in the frame sees none (a
  // full-screen overlay that took the keys).
  static void ConsumeKeyPresses();
};

// Reads SDL's events into the input queue (windowed runs) and takes the snapshot each frame.
class InputSystem : public System {
 public:
  void OnInput() override;
  void OnShutdown() override { Input::Reset(); }
};

// Called by the window driver for every SDL event it polls (an SDL_Event*). The window's size in
// SDL's units turns its top-down positions into screen pixels (Screen::width/height) with y up.
void FeedSdlEvent(const void* sdlEvent, int windowWidth, int windowHeight);

}  // namespace engine
