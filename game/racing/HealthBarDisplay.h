#pragma once
// Shows a health value on a slider; bound in the scene to a callback list that passes the value.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace Game {

class HealthBarDisplay : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;

  void UpdateUI(float currentHealth);  // the slider's own range applies
};

}  // namespace Game
