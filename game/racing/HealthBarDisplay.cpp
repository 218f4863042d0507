/*
 * Passes the health value unscaled to the slider, or drops it without one.
 */
#include "game/racing/HealthBarDisplay.h"

namespace Game {

void HealthBarDisplay::UpdateUI(float currentHealth) {
  if (engine::Slider* s = slider.get()) s->SetValue(currentHealth);
}

}  // namespace Game
