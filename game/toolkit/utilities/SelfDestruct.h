#pragma once
// Removes its object a while after it comes up, on game time: an effect cleans itself away, and
// while the game is paused it stays where it is.

#include "engine/scene/Component.h"

class SelfDestruct : public engine::Component {
 public:
  bool playOnAwake = true;  // schedule the removal each time it is enabled
  float _delay = 1.0f;      // game seconds

  void Descruct();  // schedule the removal
  void Dump();      // remove the object now
  void Disable();   // switch the object off, keeping it

  void OnEnabled() override;
};
