/*
 * Listeners join the event on enable and leave it on disable, and Invoke() calls Respond() on
 * those still present.
 */
#include "game/toolkit/BrixEvent.h"

#include <algorithm>

namespace BRIXTOOLS::Gameplay::EventSystem {

void BrixEvent::Register(BrixEventListener& listener) {
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.emplace_back(&listener);
}

void BrixEvent::Deregister(BrixEventListener& listener) {
  auto it = std::find(listeners.begin(), listeners.end(), &listener);
  if (it != listeners.end()) listeners.erase(it);
}

void BrixEvent::Invoke() {
  // Backwards, re-reading the size each time: a response may take out itself or others.
  for (std::size_t i = listeners.size(); i-- > 0;) {
    // If the response at index 2 of 3 removes all listeners, the size is 0 and indexes 1 and 0 are
    // passed over.
    if (i >= listeners.size()) continue;
    // A reference whose listener is gone is passed over but stays in the list.
    if (BrixEventListener* l = listeners[i].get()) l->Respond();
  }
}

void BrixEventListener::OnEnabled() {
  if (BrixEvent* e = brixEvent.get()) {
    e->Register(*this);
    joined_ = brixEvent;
  }
}

void BrixEventListener::OnDisabled() {
  if (BrixEvent* e = joined_.get()) e->Deregister(*this);
  joined_ = nullptr;
}

void BrixEventListener::Respond() { response.Invoke(); }

}  // namespace BRIXTOOLS::Gameplay::EventSystem
