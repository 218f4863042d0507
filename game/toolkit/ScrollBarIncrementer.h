#pragma once
// ScrollBarIncrementer: moves a scroll bar towards a target value by buttons or bindings. The bar
// eases out towards the target at `speed` per second of game time (a sixth of the way each frame
// at 60 frames a second with speed 10). The end buttons follow the target, not the bar, so the
// increment button goes off at once when the target reaches the end.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Button;
class ScrollBar;
}  // namespace engine

namespace BRIXTOOLS::Utils::MiniComponents::UI {

class ScrollBarIncrementer : public BRIXTOOLS::UI::BrixUIElement {
 public:
  engine::Ref<engine::ScrollBar> scrollBar;
  float speed = 10.0f;  // share of the remaining distance per second of game time
  engine::Ref<engine::Button> incrementButton;  // optional
  engine::Ref<engine::Button> decrementButton;  // optional
  engine::RoutineHandle moveRoutine;
  float targetValue = 0.0f;  // 0..1, where the bar is heading

  void OnEnabled() override;
  virtual void Increment(float step);
  virtual void Decrement(float step);
  virtual void SetTargetValue(float value);
  virtual void Move();
  virtual void CancelMove();

  void SetButtonsStatus(float value);
  void SetButtonsStatus(engine::Vec2 value);  // for a scroll view's position change

  bool isMoving() const { return moveRoutine.isRunning(); }

 protected:
  float BarValue() const;

 private:
  engine::Routine MoveRoutine();
};

}  // namespace BRIXTOOLS::Utils::MiniComponents::UI
