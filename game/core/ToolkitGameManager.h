#pragma once
// BRIXTOOLS::Core::GameManager: the toolkit's top-level manager. It finds the save manager and
// the scene loader that hang below it. (Game::GameManager, the wallet, is another class.)

#include "game/core/BrixSceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/Singleton.h"

namespace BRIXTOOLS::Core {

class GameManager : public Singleton<GameManager> {
 public:
  BRIXTOOLS::Core::GameDataManager* GameDataManager() const { return gameDataManager_.get(); }
  BRIXTOOLS::LevelManagement::BrixSceneManager* SceneManager() const { return sceneManager_.get(); }

  void OnCreated() override;

 private:
  engine::Ref<BRIXTOOLS::Core::GameDataManager> gameDataManager_;
  engine::Ref<BRIXTOOLS::LevelManagement::BrixSceneManager> sceneManager_;
};

}  // namespace BRIXTOOLS::Core
