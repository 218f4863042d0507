#pragma once
// CustomEvent: one callback list to raise from anywhere a scene wants a named moment.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace BRIXTOOLS::Events {

class CustomEvent : public engine::Component {
 public:
  VoidEvent onEventRaised;

  void RaiseEvent() { onEventRaised.Invoke(); }
};

}  // namespace BRIXTOOLS::Events
