/*
 * Copies a level's name, description, icon and lock state into whichever widgets are bound, and
 * hands clicks to the scene's selection. The widgets hold a snapshot, so code that changes the
 * level must call UpdateLevelUI to show it.
 */
#include "game/levels/LevelUI.h"

#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelSelection.h"

namespace BRIXTOOLS::LevelManagement {

void LevelUI::SetLevelUIData(LevelData* data) {
  levelData = data;
  UpdateLevelUI();
}

void LevelUI::UpdateLevelUI() {
  LevelData* data = levelData.get();
  if (!data) return;
  if (levelName) levelName->SetText(data->levelName);
  if (levelDescription) levelDescription->SetText(data->description);
  if (levelIcon) levelIcon->sprite = data->icon;
  if (lockedStatus) lockedStatus->SetActive(!data->isUnlocked);
}

void LevelUI::OnLevelUIClicked() {
  LevelData* data = levelData.get();
  // Tests the level's live flag, not the lock object on screen.
  if (!data || !data->isUnlocked) return;
  if (auto* selection = engine::FindFirst<LevelSelection>()) selection->LevelUIClicked(data);
}

}  // namespace BRIXTOOLS::LevelManagement
