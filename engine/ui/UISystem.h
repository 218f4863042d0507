#pragma once
// Runs the screen UI: hands the frame's pointer input to the controls (the top-most graphic
// under the pointer decides who gets it), and collects the draw list of every canvas in order.

#include <map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIPaint.h"

namespace engine {

class Graphic;
class PointerTarget;

class UISystem : public System {
 public:
  static UISystem* Current();  // the current world's, or null

  // Every drawable graphic in draw order (canvas sort order, then hierarchy order).
  static std::vector<Graphic*> GraphicsInDrawOrder();
  // The top-most graphic under a screen point that takes the pointer, or null.
  static Graphic* GraphicAt(Vec2 screen);
  // The pointer target that would get a press at that point: null when nothing is there, or
  // when the top-most graphic's target is switched off.
  static PointerTarget* TargetAt(Vec2 screen);
  // Whether the pointer (or a finger) is over a graphic that takes the pointer.
  static bool IsPointerOverUI(int pointerId = -1);

  // Everything the canvases draw this frame, bottom to top.
  static UIPaint PaintAll();

  void OnInput() override;

 private:
  struct Press {
    Ref<PointerTarget> target;
    Vec2 pressPosition{0.0f};
    Vec2 last{0.0f};
    bool dragging = false;
  };
  void HandlePointer(int id, bool down, bool up, bool held, Vec2 pos);
  std::map<int, Press> presses_;
  std::map<int, Ref<PointerTarget>> hover_;
  std::map<int, Vec2> testedAt_;  // where each pointer's last hit test was made
};

}  // namespace engine
