#pragma once
// Event channels: shared data assets that carry a game event from whoever raises them to every
// enabled listener following them, so sender and receivers never know each other. Channels are
// assets, not scene objects, so they work across scenes.
//
// BaseEventChannelSO<> is the plain base with the one abstract RaiseEvent(); BaseEventChannelSO<T>
// keeps the last value raised.

#include "engine/assets/DataAsset.h"
#include "engine/events/CallbackList.h"

namespace BRIXTOOLS::Events {

template <class T = void>
class BaseEventChannelSO;

template <>
class BaseEventChannelSO<void> : public engine::DataAsset {
 public:
  virtual void RaiseEvent() = 0;
};

template <class T>
class BaseEventChannelSO : public BaseEventChannelSO<> {
 public:
  T value{};                                 // the last value raised, kept until the next raise
  engine::CallbackList<T> onEventRaised;     // filled by listeners at run time

  void RaiseEvent(T newValue) {
    value = std::move(newValue);
    RaiseEvent();
  }
  // Sends the stored value again; handlers run in the order they subscribed.
  void RaiseEvent() override {
    if (!onEventRaised.empty()) onEventRaised.Invoke(value);
  }
};

}  // namespace BRIXTOOLS::Events
