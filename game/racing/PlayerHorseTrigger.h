#pragma once
// A trigger volume that reports the player's horse entering and leaving, once per visit however
// many of its colliders pass.

#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Game {

class PlayerHorse;

class PlayerHorseTrigger : public engine::Component {
 public:
  using PlayerHorseEvent = engine::CallbackList<PlayerHorse*>;
  PlayerHorseEvent onEnter;
  PlayerHorseEvent onExit;
  bool hasTriggered = false;

  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerExited(engine::Collider& other) override;
};

}  // namespace Game
