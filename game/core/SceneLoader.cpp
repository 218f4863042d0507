/*
 * Forwards each request to the BrixSceneManager instance and does nothing when there is none.
 */
#include "game/core/SceneLoader.h"

#include "game/core/BrixSceneManager.h"

namespace BRIXTOOLS::Utils::MiniComponents::LevelManagement {

using BRIXTOOLS::LevelManagement::BrixSceneManager;

void SceneLoader::RestartScene() {
  if (BrixSceneManager* loader = BrixSceneManager::Instance()) loader->LoadScene(loader->GetCurrentSceneIndex());
}

void SceneLoader::LoadScene(int sceneBuildIndex) {
  if (BrixSceneManager* loader = BrixSceneManager::Instance()) loader->LoadScene(sceneBuildIndex);
}

void SceneLoader::LoadNextScene() {
  // With scene 2 active this asks for 3; there is no wrap to the first scene after the last one.
  if (BrixSceneManager* loader = BrixSceneManager::Instance()) loader->LoadScene(loader->GetCurrentSceneIndex() + 1);
}

}  // namespace BRIXTOOLS::Utils::MiniComponents::LevelManagement
