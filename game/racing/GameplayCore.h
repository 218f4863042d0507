#pragma once
// The race scene's hub: the in-race controls panel and the race display, and pausing and resuming
// play.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
}

namespace Game {

class RaceUI;

class GameplayCore : public BRIXTOOLS::Core::Singleton<GameplayCore> {
 public:
  GameplayCore() { destroyOnLoad = true; }  // one per race scene

  engine::Ref<engine::SceneObject> gameplayUI;  // the in-race controls
  engine::Ref<RaceUI> raceUI;

  void PauseGame(bool active);
  void EnableControls(bool active);
  void EnterGameplay() { PauseGame(false); }
};

}  // namespace Game
