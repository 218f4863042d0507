#pragma once
// ObjectEvents: callback lists for the moments an object is created, enabled and disabled.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

class ObjectEvents : public engine::Component {
 public:
  VoidEvent onAwakeEvent;
  VoidEvent onEnableEvent;
  VoidEvent onDisableEvent;

  void OnCreated() override { onAwakeEvent.Invoke(); }
  void OnEnabled() override { onEnableEvent.Invoke(); }
  void OnDisabled() override { onDisableEvent.Invoke(); }
};
