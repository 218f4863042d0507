#pragma once
// The channel kinds: no value, bool, int, float and string.

#include <string>

#include "game/toolkit/BaseEventChannelSO.h"

namespace BRIXTOOLS::Events {

class BoolEventChannelSO : public BaseEventChannelSO<bool> {};
class IntEventChannelSO : public BaseEventChannelSO<int> {};
class FloatEventChannelSO : public BaseEventChannelSO<float> {};
class StringEventChannelSO : public BaseEventChannelSO<std::string> {};

class VoidEventChannelSO : public BaseEventChannelSO<> {
 public:
  engine::CallbackList<> onEventRaised;

  void RaiseEvent() override {
    if (!onEventRaised.empty()) onEventRaised.Invoke();
  }
};

}  // namespace BRIXTOOLS::Events
