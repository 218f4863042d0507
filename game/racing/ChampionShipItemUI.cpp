/*
 * Turns a level's progress flags into a list entry's clickable state and lock, worked out afresh
 * at each Refresh.
 */
#include "game/racing/ChampionShipItemUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/levels/LevelData.h"

namespace Game {

bool ChampionShipItemUI::Open() const {
  // An entry without a level stays locked.
  if (!level) return false;
  return shouldBeCompleted ? level->hasCompleted : level->isUnlocked;
}

void ChampionShipItemUI::Refresh() {
  bool open = Open();
  if (auto* button = sceneObject().GetComponentInChildren<engine::Button>(true)) button->interactable = open;
  if (lockedStatusObject) lockedStatusObject->SetActive(!open);
}

}  // namespace Game
