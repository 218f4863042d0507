/*
 * Fills a container with level buttons and answers a click by loading a scene. With autoGenerate
 * set, creation runs through Initialize to the generator, which instantiates the template under
 * content and hands each button's LevelUI its level.
 */
#include "game/levels/LevelSelection.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/BrixSceneManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelUI.h"
#include "game/levels/LevelsData.h"

namespace BRIXTOOLS::LevelManagement {

void LevelSelection::Initialize() {
  if (autoGenerate) AutoGenerateLevelSelectionButtons();
}

void LevelSelection::AutoGenerateLevelSelectionButtons() {
  // Without a list or a template, no button is made and nothing is logged.
  if (!levelsData || !levelUITemplate) return;
  for (auto& level : levelsData->levels) {
    engine::SceneObject& button = engine::Instantiate(levelUITemplate, content.get());
    if (auto* ui = button.GetComponentInChildren<LevelUI>(true))
      ui->SetLevelUIData(level.get());
    else
      engine::Log::Error("LevelSelection: the button template made no LevelUI");
  }
}

void LevelSelection::LevelUIClicked(LevelData* /*data*/) {
  BrixSceneManager::LoadThroughLoader(1);
}

}  // namespace BRIXTOOLS::LevelManagement
