/*
 * Fills the entry-cost panel from a level and the player's horse, then on confirmation charges the
 * horse and loads the level. Show stores the list entry that StartChampionShip later reads, so
 * without a stored entry a start does nothing.
 */
#include "game/racing/ChampionshipStarter.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/StatsDisplay.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelEntry.h"
#include "game/levels/StuntLevelSelection.h"
#include "game/racing/RacerDataSO.h"

namespace Game {
namespace {

void Write(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->SetText(std::to_string(value));
}

}  // namespace

void ChampionshipStarter::Show(StuntLevelUI* ui) {
  levelUI = ui;
  BRIXTOOLS::LevelManagement::LevelData* level = ui ? ui->levelData.get() : nullptr;
  if (level) {
    Write(energyCost, level->energyCost);
    Write(healthCost, level->healthCost);
    Write(loveCost, level->loveCost);
    if (engine::Text* t = levelName.get()) t->SetText(level->levelName);
  }
  if (RacerDataSO* h = GameManager::PlayerRecord()) {
    Write(energyHave, h->energy());
    Write(healthHave, h->health());
    Write(loveHave, h->love());
  }
  // Clears a popup left open by an earlier refused start.
  if (notFitPopUp) notFitPopUp->SetActive(false);
  // Only the first child is switched, so this component's own object keeps its active state.
  if (sceneObject().childCount() > 0) sceneObject().child(0).SetActive(true);
}

void ChampionshipStarter::Hide() {
  if (sceneObject().childCount() > 0) sceneObject().child(0).SetActive(false);
}

void ChampionshipStarter::StartChampionShip() {
  StuntLevelUI* ui = levelUI.get();
  BRIXTOOLS::LevelManagement::LevelData* level = ui ? ui->levelData.get() : nullptr;
  // Level and horse are looked up again here, so a change since Show counts even if the labels are
  // stale.
  RacerDataSO* h = GameManager::PlayerRecord();
  if (!level || !h) return;
  if (CanPayEntry(*h, *level)) {
    PayEntry(*h, *level);
    RefreshStatsDisplay();
    ui->LoadLevel();
    return;
  }
  if (notFitPopUp) notFitPopUp->SetActive(true);
}

}  // namespace Game
