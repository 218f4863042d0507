#pragma once
// ToggleEvent: a switch with callback lists for every flip and for each side. With triggerOnce
// only the first flip has any effect.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

class ToggleEvent : public engine::Component {
 public:
  bool isOn = false;
  bool triggerOnce = false;
  VoidEvent onToggle;
  VoidEvent onToggleOn;
  VoidEvent onToggleOff;
  bool hasTriggered = false;

  void Toggle();          // flips the switch
  void Toggle(bool on);   // sets it; the callbacks run even when it was already so

 private:
  void RunSide(bool on);  // then uses the switch up when triggerOnce
};

}  // namespace BRIXTOOLS::Gameplay::EventSystem
