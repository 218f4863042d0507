#pragma once
// Listeners: components that follow one channel while they are enabled and pass each value on to
// their own callback list. BaseEventListener<> is the plain base; BaseEventListener<T, ECT, UET>
// follows a channel of class ECT and forwards to a callback list of class UET.

#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::Events {

template <class T = void, class ECT = void, class UET = void>
class BaseEventListener;

template <>
class BaseEventListener<void, void, void> : public engine::Component {};

template <class T, class ECT, class UET>
class BaseEventListener : public BaseEventListener<> {
 public:
  engine::Ref<ECT> channel;  // may be unset: then the listener hears nothing
  UET onEventRaised;

  void OnEnabled() override {
    ECT* c = channel.get();
    if (!c) return;
    subscribed_ = channel;
    token_ = c->onEventRaised.Add(engine::Ref<BaseEventListener>(this),
                                  [this](T value) { HandleOnEventRaised(std::move(value)); });
  }
  // Leaves the channel it joined, even if `channel` was changed meanwhile.
  void OnDisabled() override {
    if (ECT* c = subscribed_.get()) c->onEventRaised.Remove(token_);
    subscribed_ = nullptr;
  }

  virtual void HandleOnEventRaised(T value) { onEventRaised.Invoke(value); }

 private:
  engine::Ref<ECT> subscribed_;
  engine::CallbackToken token_ = 0;
};

}  // namespace BRIXTOOLS::Events
