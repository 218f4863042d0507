/*
 * Turns a page number into a target value for the base class, which does the clamping, the easing
 * and the buttons.
 */
#include "game/toolkit/ScrollBarIncrementerSteps.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/ScrollBar.h"

namespace BRIXTOOLS::Utils::MiniComponents::UI {

void ScrollBarIncrementerSteps::MoveToCurrentStep() {
  SetTargetValue(currentStepValue());
  Move();
}

void ScrollBarIncrementerSteps::Increment() {
  currentStep += 1;
  SetTargetValue(float(currentStep) / Steps());
  Move();
}

void ScrollBarIncrementerSteps::Decrement() {
  currentStep -= 1;
  SetTargetValue(float(currentStep) / Steps());
  Move();
}

// With 4 steps on page 1 (0.25), a bar let go at 0.4 is 0.1 from page 2 and moves on to 0.5. Let
// go at 0.1, it is 0.4 from page 2 but 0.1 from page 0, so it goes back to 0.
void ScrollBarIncrementerSteps::UpdateScrollRect() {
  float value = BarValue();
  float here = currentStepValue();
  if (engine::Approximately(value, here)) return;
  // Forward first: a bar between two pages goes to the next one when it is near enough.
  if (std::abs(value - GetStepValue(currentStep + 1)) <= 0.3f)
    currentStep += 1;
  else if (std::abs(value - GetStepValue(currentStep - 1)) <= 0.3f)
    currentStep -= 1;
  SetTargetValue(float(currentStep) / Steps());
  Move();
}

}  // namespace BRIXTOOLS::Utils::MiniComponents::UI
