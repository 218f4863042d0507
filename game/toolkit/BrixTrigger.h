#pragma once
// BrixTrigger: sits on an object with a trigger volume and runs its callback lists when an object
// carrying targetTag enters, stays in or leaves the volume. With triggerOnce the first qualifying
// exit uses the trigger up: nothing runs after that until ResetTrigger().

#include <string>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace BRIXTOOLS::Gameplay::EventSystem {

class BrixTrigger : public engine::Component {
 public:
  bool triggerOnce = false;
  std::string targetTag;
  VoidEvent onTriggerEnter;
  VoidEvent onTriggerStay;  // every physics step while inside
  VoidEvent onTriggerExit;
  bool hasTriggered = false;

  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerStaying(engine::Collider& other) override;
  void OnTriggerExited(engine::Collider& other) override;
  virtual void ResetTrigger();

 protected:
  bool Qualifies(const engine::Collider& other) const;
};

}  // namespace BRIXTOOLS::Gameplay::EventSystem
