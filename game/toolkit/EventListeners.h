/*
 * Ties channels to callback lists that a scene can bind. The kinds that carry a value only pick
 * the types for the shared listener template, while the void kind holds its own subscription code.
 * That code subscribes when enabled and unsubscribes when disabled, with the token linking the two
 * calls.
 */
#pragma once
// The listener kinds, one per channel kind.

#include <string>

#include "game/toolkit/BaseEventListener.h"
#include "game/toolkit/EventChannels.h"

namespace BRIXTOOLS::Events {

class BoolEventListener : public BaseEventListener<bool, BoolEventChannelSO, BoolEvent> {};
class IntEventListener : public BaseEventListener<int, IntEventChannelSO, IntEvent> {};
class FloatEventListener : public BaseEventListener<float, FloatEventChannelSO, FloatEvent> {};

class VoidEventListener : public BaseEventListener<> {
 public:
  engine::Ref<VoidEventChannelSO> channel;
  VoidEvent onEventRaised;

  void OnEnabled() override {
    VoidEventChannelSO* c = channel.get();
    if (!c) return;
    // Remembers the channel actually joined, so OnDisabled removes the token from that one even if
    // channel is reassigned in between.
    subscribed_ = channel;
    token_ = c->onEventRaised.Add(engine::Ref<VoidEventListener>(this), [this] { HandleOnEventRaised(); });
  }
  void OnDisabled() override {
    if (VoidEventChannelSO* c = subscribed_.get()) c->onEventRaised.Remove(token_);
    subscribed_ = nullptr;
  }

  // The subscribed callback calls this virtual method, so a subclass can override it to change the
  // reaction without touching the subscription.
  virtual void HandleOnEventRaised() { onEventRaised.Invoke(); }

 private:
  engine::Ref<VoidEventChannelSO> subscribed_;
  engine::CallbackToken token_ = 0;
};

}  // namespace BRIXTOOLS::Events

// The string listener lives in the singular namespace, as the toolkit has always had it.
namespace BRIXTOOLS::Event {

class StringEventListener
    : public BRIXTOOLS::Events::BaseEventListener<std::string, BRIXTOOLS::Events::StringEventChannelSO, StringEvent> {};

}  // namespace BRIXTOOLS::Event
