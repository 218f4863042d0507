#pragma once
// ValueChecker: tells whether a value is close to its target (within 0.05) and runs the callback
// lists for the outcome. Checks only while enabled.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

class ValueChecker : public engine::Component {
 public:
  static constexpr float kTolerance = 0.05f;

  float targetValue = 0.0f;
  BoolEvent onChecked;  // every check, with its outcome
  VoidEvent onTrue;
  VoidEvent onFalse;
  bool canCheck = false;

  void OnEnabled() override { canCheck = true; }
  void OnDisabled() override { canCheck = false; }

  bool IsValid(float value);
  void Check(float value) { IsValid(value); }  // for bindings that take no result
};
