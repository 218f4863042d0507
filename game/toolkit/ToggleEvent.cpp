#include "game/toolkit/ToggleEvent.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

void ToggleEvent::Toggle() {
  if (hasTriggered) return;
  isOn = !isOn;
  onToggle.Invoke();
  RunSide(isOn);  // the switch as onToggle left it
}

void ToggleEvent::Toggle(bool on) {
  if (hasTriggered) return;
  isOn = on;
  onToggle.Invoke();
  RunSide(on);  // the side asked for, whatever onToggle did to the switch
}

void ToggleEvent::RunSide(bool on) {
  if (on)
    onToggleOn.Invoke();
  else
    onToggleOff.Invoke();
  hasTriggered = triggerOnce;
}

}  // namespace BRIXTOOLS::Gameplay::EventSystem
