#include "game/core/ToolkitGameManager.h"

namespace BRIXTOOLS::Core {

void GameManager::OnCreated() {
  Singleton<GameManager>::OnCreated();
  // Also for a rejected duplicate: its own steps still run before it goes at the end of the frame.
  gameDataManager_ = sceneObject().GetComponentInChildren<BRIXTOOLS::Core::GameDataManager>();
  sceneManager_ = sceneObject().GetComponentInChildren<BRIXTOOLS::LevelManagement::BrixSceneManager>();
}

}  // namespace BRIXTOOLS::Core
