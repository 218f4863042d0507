#pragma once
// BrixEvent: a shared data asset that any number of listener components follow while they are
// enabled; raising it runs every listener's response. BrixEventListener is the component side.
// Raising walks the listeners from the last registered to the first, so a listener that leaves
// during its own response (by disabling itself) makes no other listener be skipped or run twice.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

class BrixEventListener;

class BrixEvent : public engine::DataAsset {
 public:
  std::vector<engine::Ref<BrixEventListener>> listeners;  // each at most once

  virtual void Register(BrixEventListener& listener);    // unless already there
  virtual void Deregister(BrixEventListener& listener);  // if there
  virtual void Invoke();                                 // every listener, last registered first
};

class BrixEventListener : public engine::Component {
 public:
  engine::Ref<BrixEvent> brixEvent;  // unset: the listener hears nothing
  VoidEvent response;

  void OnEnabled() override;
  void OnDisabled() override;  // leaves the event it joined, even if brixEvent changed since
  virtual void Respond();

 private:
  engine::Ref<BrixEvent> joined_;
};

}  // namespace BRIXTOOLS::Gameplay::EventSystem
