/*
 * Shows the menu's levels and starts the chosen one. Enabling the list reloads the saved flags
 * into the level assets and has each button redraw from them. A click reaches LoadLevel directly
 * or goes to the ChampionshipStarter first; LoadLevel checks the lock and calls the list's
 * SetCurrentLevelIndex, which raises the loading screen.
 */
#include "game/levels/StuntLevelSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/racing/ChampionshipStarter.h"

using BRIXTOOLS::LevelManagement::LevelData;

// ---- the list ----------------------------------------------------------------------------------

void StuntLevelSelection::OnCreated() { LoadLevelData(); }

void StuntLevelSelection::OnEnabled() {
  // Must come before LoadUIData: the buttons copy their state from the level assets and would
  // otherwise show the values from before the reload.
  LoadLevelData();
  LoadUIData();
}

void StuntLevelSelection::LoadLevelData() {
  if (auto* data = levelsData.get()) data->LoadData();
}

void StuntLevelSelection::LoadUIData() {
  for (auto& ui : levelsUI)
    if (StuntLevelUI* u = ui.get()) u->UpdateUI();
}

void StuntLevelSelection::SetCurrentLevelIndex(int index) {
  // The field keeps the index as given while the asset clamps its own: with three levels, 5 stays
  // 5 here but becomes 2 there.
  currentLevelIndex = index;
  if (auto* data = levelsData.get()) data->SetCurrentLevelIndex(index);
  if (StuntSceneManager* manager = Game::QuietInstance<StuntSceneManager>()) manager->ShowLoadingScreenFor(championship);
}

// ---- one button --------------------------------------------------------------------------------

void StuntLevelUI::Initialize() {
  BrixUIElement::Initialize();
  if (engine::SceneObject* parent = sceneObject().parent())
    stuntLevelSelection = parent->GetComponentInParent<StuntLevelSelection>();
}

// Only stores the reference; the button shows the new level once UpdateUI runs.
void StuntLevelUI::SetLevelData(LevelData* data) { levelData = data; }

void StuntLevelUI::UpdateUI() {
  LevelData* level = levelData.get();
  if (!level) return;
  if (engine::SceneObject* lock = lockedStatusObj.get()) lock->SetActive(!level->isUnlocked);
  if (auto* button = GetComponent<engine::Button>()) button->interactable = level->isUnlocked;
  // Stars beyond the best result keep the state they were given.
  int earned = std::clamp(level->highScore, 0, int(stars.size()));
  // With three stars, a best result of 2 lights the first two, 5 lights all three and -1 lights
  // none.
  for (int i = 0; i < earned; ++i)
    if (engine::SceneObject* star = stars[std::size_t(i)].get()) star->SetActive(true);
  if (engine::Text* t = nameText.get()) t->SetText(level->levelName);
  if (engine::Image* i = iconImage.get()) i->sprite = level->icon;
}

void StuntLevelUI::OnLevelClicked() {
  if (useChampionshipStarter) {
    engine::Log::Info("elsechampionstarter");
    if (auto* starter = engine::World::Current().FindFirst<Game::ChampionshipStarter>(true)) starter->Show(this);
    return;
  }
  engine::Log::Info("championstarter");
  LoadLevel();
}

void StuntLevelUI::LoadLevel() {
  LevelData* level = levelData.get();
  // UpdateUI already disables a locked level's button, but this method is public and can be called
  // without a click on it.
  if (!level || !level->isUnlocked) return;
  AnalyticsEventCollector::AnalyticsLevel = levelDataIndex;
  if (StuntLevelSelection* list = stuntLevelSelection.get()) list->SetCurrentLevelIndex(levelDataIndex);
}
