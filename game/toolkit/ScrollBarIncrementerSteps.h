#pragma once
// ScrollBarIncrementerSteps: a scroll bar that moves in whole pages. `steps` pages past the first
// sit at 0, 1/steps, 2/steps ... 1. After a drag the view snaps to the page it was pulled
// towards: the next page wins when the bar is within 0.3 of it, then the previous one, else it
// goes back to where it was. The step count is not bounded; the target is, and the end buttons
// turn off at the ends.

#include "engine/scene/Ref.h"
#include "game/toolkit/ScrollBarIncrementer.h"

namespace engine {
class ScrollView;
}

namespace BRIXTOOLS::Utils::MiniComponents::UI {

class ScrollBarIncrementerSteps : public ScrollBarIncrementer {
 public:
  engine::Ref<engine::ScrollView> scrollRect;  // optional: the view whose drags end in a snap
  int currentStep = 0;
  float steps = 1.0f;  // greater than 0; anything else reads as one step

  float oneStepValue() const { return 1.0f / Steps(); }
  float currentStepValue() const { return GetStepValue(currentStep); }
  float GetStepValue(int step) const { return float(step) / Steps(); }

  void OnEnabled() override { MoveToCurrentStep(); }
  void MoveToCurrentStep();
  using ScrollBarIncrementer::Decrement;
  using ScrollBarIncrementer::Increment;
  void Increment();
  void Decrement();
  void UpdateScrollRect();  // bound to the end of a drag on the view

 private:
  float Steps() const { return steps > 0.0f ? steps : 1.0f; }
};

}  // namespace BRIXTOOLS::Utils::MiniComponents::UI
