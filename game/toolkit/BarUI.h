#pragma once
// A bar that shows a value as an image's fill amount: health, sprint, progress.

#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Image;
}

namespace BRIXTOOLS::UI {

class BarUI : public BrixUIElement {
 public:
  engine::Ref<engine::Image> barFill;
  VoidEvent onValueChanged;  // runs before the new amount is shown

  virtual void UpdateBarFill(float fillAmount);  // 0..1
  void ShowBar(bool active);                      // shows or hides the bar's first child
};

}  // namespace BRIXTOOLS::UI
