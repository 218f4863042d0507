/*
 * Collects input events in a queue and turns them into one snapshot per frame. SDL events and the
 * Simulate calls only queue; BeginFrame clears last frame's edges, applies the queue in order and
 * works out the pointer's movement. The getters read that snapshot, so they give the same answers
 * until the next BeginFrame, apart from key edges wiped by ConsumeKeyPresses or a Reset.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <variant>

#include "engine/render/Camera.h"

namespace engine {
namespace {

struct KeyEvent {
  Key key;
  bool down;
};
struct MoveEvent {
  Vec2 position;
};
struct ButtonEvent {
  int button;
  bool down;
};
struct ScrollEvent {
  float amount;
};
struct TouchEvent {
  int finger;
  TouchPhase phase;
  Vec2 position;
  bool drivesPointer;  // SDL makes its own mouse events from fingers; simulated ones need us to
};
using Event = std::variant<KeyEvent, MoveEvent, ButtonEvent, ScrollEvent, TouchEvent>;

constexpr int kKeys = int(Key::Count);

// `held` and `button` last across frames, while the down and up arrays are edges that BeginFrame
// clears. A key pressed and released between two snapshots sets both its edges yet is not held.
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, Input::kPointerButtons> button{}, buttonDown{}, buttonUp{};
  Vec2 pointer{0.0f}, pointerDelta{0.0f};
  float scroll = 0.0f;
  std::vector<Touch> touches;
  std::vector<Event> queue;  // for the next snapshot
  std::vector<Event> later;  // for the one after (the release of a tap)
};

State& S() {
  static State s;
  return s;
}

// Apply indexes its arrays unchecked, so keys and buttons have to be validated before they are
// queued. Key::Unknown is 0 and is refused here.
bool ValidKey(Key k) { return int(k) > 0 && int(k) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < Input::kPointerButtons; }

void Apply(State& s, const Event& ev) {
  if (auto* k = std::get_if<KeyEvent>(&ev)) {
    int i = int(k->key);
    // A second press of a held key gives no new edge, and neither does a release of one that is
    // up.
    if (k->down && !s.held[i]) s.held[i] = s.down[i] = true;
    if (!k->down && s.held[i]) {
      s.held[i] = false;
      s.up[i] = true;
    }
  } else if (auto* m = std::get_if<MoveEvent>(&ev)) {
    s.pointer = m->position;
  } else if (auto* b = std::get_if<ButtonEvent>(&ev)) {
    int i = b->button;
    if (b->down && !s.button[i]) s.button[i] = s.buttonDown[i] = true;
    if (!b->down && s.button[i]) {
      s.button[i] = false;
      s.buttonUp[i] = true;
    }
  } else if (auto* w = std::get_if<ScrollEvent>(&ev)) {
    s.scroll += w->amount;
  } else if (auto* t = std::get_if<TouchEvent>(&ev)) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.fingerId == t->finger; });
    // Worked out before push_back below, which would invalidate `it` and make the list non-empty.
    // Only the finger at the front of the list, or the first to land on an empty one, can move the
    // pointer.
    bool first = s.touches.empty() || (it != s.touches.end() && it == s.touches.begin());
    if (t->phase == TouchPhase::Began) {
      if (it == s.touches.end()) {
        s.touches.push_back({t->finger, t->position, Vec2(0.0f), TouchPhase::Began});
      } else {
        it->deltaPosition = t->position - it->position;
        it->position = t->position;
        it->phase = TouchPhase::Began;
      }
    } else if (it != s.touches.end()) {
      // Several moves in one frame add up: +3 then +4 pixels reads as a delta of 7.
      it->deltaPosition += t->position - it->position;
      it->position = t->position;
      // An end or a start this frame outweighs a later move.
      if (t->phase != TouchPhase::Moved || (it->phase != TouchPhase::Began && it->phase != TouchPhase::Ended))
        it->phase = t->phase;
    } else {
      return;  // a move or end of a finger we never saw go down
    }
    if (t->drivesPointer && first) {
      // The move goes first so that the press or release happens at the finger's position, not at
      // the pointer's old one.
      Apply(s, MoveEvent{t->position});
      if (t->phase == TouchPhase::Began) Apply(s, ButtonEvent{0, true});
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) Apply(s, ButtonEvent{0, false});
    }
  }
}

void Push(Event ev) { S().queue.push_back(std::move(ev)); }

Key FromSdl(SDL_Keycode k) {
  // These three ranges rely on Key listing letters, digits and function keys in SDL's order:
  // SDLK_c is SDLK_a + 2, which gives Key::C. Reordering the enum would break them.
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    default: return Key::Unknown;
  }
}

}  // namespace

bool Input::GetKey(Key k) { return ValidKey(k) && S().held[int(k)]; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().down[int(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().up[int(k)]; }
// Pointer buttons count as keys here and in anyKeyDown.
bool Input::anyKey() {
  auto& s = S();
  return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
         std::any_of(s.button.begin(), s.button.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  auto& s = S();
  return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
         std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}

Vec2 Input::pointerPosition() { return S().pointer; }
Vec2 Input::pointerDelta() { return S().pointerDelta; }
bool Input::GetPointerButton(int b) { return ValidButton(b) && S().button[std::size_t(b)]; }
bool Input::GetPointerButtonDown(int b) { return ValidButton(b) && S().buttonDown[std::size_t(b)]; }
bool Input::GetPointerButtonUp(int b) { return ValidButton(b) && S().buttonUp[std::size_t(b)]; }
float Input::scrollDelta() { return S().scroll; }

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return i >= 0 && i < int(t.size()) ? t[std::size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::SimulateKey(Key key, bool down) {
  if (ValidKey(key)) Push(KeyEvent{key, down});
}
void Input::SimulatePointerMove(Vec2 p) { Push(MoveEvent{p}); }
void Input::SimulatePointerButton(int b, bool down) {
  if (ValidButton(b)) Push(ButtonEvent{b, down});
}
void Input::SimulatePointerButton(int b, bool down, Vec2 p) {
  // Queued before the button, so code that reads the press also sees the new position.
  Push(MoveEvent{p});
  SimulatePointerButton(b, down);
}
void Input::SimulateScroll(float a) { Push(ScrollEvent{a}); }
void Input::SimulateTouch(int finger, TouchPhase phase, Vec2 p) { Push(TouchEvent{finger, phase, p, true}); }
void Input::SimulateTap(Vec2 p) {
  Push(MoveEvent{p});
  Push(ButtonEvent{0, true});
  // The release waits in `later` because a press and release in the same snapshot would leave the
  // button never held. Snapshot 1 applies the press and moves the release to the queue; snapshot 2
  // applies it.
  S().later.push_back(ButtonEvent{0, false});
}

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.scroll = 0.0f;
  // Ended and cancelled touches stay listed for one whole frame so that components can see them,
  // and go only now.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    // A finger that sends no event this frame keeps this phase and a zero delta.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  Vec2 before = s.pointer;
  std::vector<Event> events;
  events.swap(s.queue);
  // The queue is empty after the swap above, so this moves the delayed events in for the next
  // snapshot and leaves `later` empty.
  s.queue.swap(s.later);
  for (const Event& e : events) Apply(s, e);
  // Net movement over the frame: going right 10 and back 10 within one snapshot gives zero.
  s.pointerDelta = s.pointer - before;
}

// Held keys, pointer buttons and scroll are left alone, so an overlay that calls this can still be
// clicked.
void Input::ConsumeKeyPresses() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
}

void Input::Reset() {
  State& s = S();
  s = State{};
}

void InputSystem::OnInput() { Input::BeginFrame(); }

void FeedSdlEvent(const void* raw, int ww, int wh) {
  const auto& e = *static_cast<const SDL_Event*>(raw);
  // Window units can differ from screen pixels. With an 800x600 window and a 1600x1200 screen, a
  // mouse at (100, 50) becomes (200, 1100). A window size of zero falls back to a scale of 1
  // instead of dividing by it.
  float sx = ww > 0 ? float(Screen::width()) / float(ww) : 1.0f;
  float sy = wh > 0 ? float(Screen::height()) / float(wh) : 1.0f;
  auto P = [&](float x, float y) { return Vec2(x * sx, float(Screen::height()) - y * sy); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat from a held key is not a new press.
      if (e.key.repeat) break;
      Key k = FromSdl(e.key.keysym.sym);
      if (k != Key::Unknown) Push(KeyEvent{k, e.type == SDL_KEYDOWN});
      break;
    }
    case SDL_MOUSEMOTION:
      Push(MoveEvent{P(float(e.motion.x), float(e.motion.y))});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other mouse buttons map to -1: their position is still queued, but no press.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      Push(MoveEvent{P(float(e.button.x), float(e.button.y))});
      if (b >= 0) Push(ButtonEvent{b, e.type == SDL_MOUSEBUTTONDOWN});
      break;
    }
    case SDL_MOUSEWHEEL:
      Push(ScrollEvent{float(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      // SDL gives finger positions as fractions from 0 to 1, so the window's size plays no part; y
      // is flipped to point up.
      Vec2 pos(e.tfinger.x * float(Screen::width()), (1.0f - e.tfinger.y) * float(Screen::height()));
      Push(TouchEvent{int(e.tfinger.fingerId), ph, pos, false});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Nothing stays held once the window loses the keyboard and mouse.
        for (int k = 1; k < kKeys; ++k) Push(KeyEvent{Key(k), false});
        // Releases are queued for every button, as for the keys above; Apply ignores those that
        // were not held, so only real ones produce an up edge.
        for (int b = 0; b < Input::kPointerButtons; ++b) Push(ButtonEvent{b, false});
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
