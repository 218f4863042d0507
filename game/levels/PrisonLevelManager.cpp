#include "game/levels/PrisonLevelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/StuntSceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/SceneType.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelEntry.h"
#include "game/levels/LevelsData.h"
#include "game/racing/RacerDataSO.h"

using BRIXTOOLS::LevelManagement::LevelData;

namespace {

// Every scene change of the race level goes behind the menus' loading screen: the first screen,
// a whole-scene load, then the load the screen starts once it is up.
void LoadScene(SceneType scene) {
  if (auto* loader = Game::QuietInstance<StuntSceneManager>()) {
    // The target is set even for a restart: a race entered straight from the command line has
    // no earlier target, and the loader's default is the main menu.
    loader->ShowLoadingScreenFor(scene);
    loader->LoadScene(int(scene));
    return;
  }
  engine::World::Current().scenes().Load(int(scene));
}

void ShowInterstitial() {
  if (auto* ads = Game::QuietInstance<Game::Ads::AdManager>()) ads->ShowInterstitial();
}

}  // namespace

LevelData* PrisonLevelManager::CurrentLevelData() const {
  return levelsData ? levelsData->CurrentLevel() : nullptr;
}

Game::RacerDataSO* PrisonLevelManager::PlayerRecord() {
  if (Game::RacerDataSO* record = Game::GameManager::PlayerRecord()) playerRecord_ = record;
  return playerRecord_.get();
}

void PrisonLevelManager::SetPlayerRecord(Game::RacerDataSO* record) { playerRecord_ = record; }

bool PrisonLevelManager::ChargeEntry(LevelData* level) {
  Game::RacerDataSO* horse = PlayerRecord();
  if (!level || !horse || !Game::CanPayEntry(*horse, *level)) {
    if (requirementsNotMet) requirementsNotMet->SetActive(true);
    return false;
  }
  Game::PayEntry(*horse, *level);
  return true;
}

void PrisonLevelManager::OnCreated() {
  LoadLevelData();
  LevelManager::OnCreated();
}

void PrisonLevelManager::StartLevel() {
  onLevelStart.Invoke();
  if (currentLevel) currentLevel->StartLevel();
}

void PrisonLevelManager::FinishLevel() {
  PlayerRecord();  // kept for the restart: the horses go next
  won_ = true;
  interstitialOwed_ = true;
  engine::Time::SetTimeScale(1.0f);
  if (levelsData) {
    int index = levelsData->CurrentLevelIndex;
    if (LevelData* level = CurrentLevelData()) level->Complete(true);
    if (index + 1 < levelsData->count())
      if (LevelData* next = levelsData->levels[std::size_t(index + 1)].get()) next->Unlock(true);
  }
  SaveLevelData();
  LevelManager::FinishLevel();
}

void PrisonLevelManager::LevelFailed() {
  PlayerRecord();
  won_ = false;
  interstitialOwed_ = true;
  engine::Time::SetTimeScale(1.0f);
  LevelManager::LevelFailed();
  SaveLevelData();
}

void PrisonLevelManager::RestartLevel() {
  engine::Time::SetTimeScale(1.0f);
  if (!ChargeEntry(CurrentLevelData())) return;
  Leave(SceneType::Gameplay);
}

void PrisonLevelManager::LoadNextLevel() {
  if (!levelsData) return;
  int next = levelsData->CurrentLevelIndex + 1;
  if (next >= levelsData->count()) {
    // The championship's last level: nothing follows, so back to the menu.
    LoadMainMenu();
    return;
  }
  if (!ChargeEntry(levelsData->levels[std::size_t(next)].get())) return;
  levelsData->SetCurrentLevelIndex(next);
  AnalyticsEventCollector::AnalyticsLevel = next;  // the next level's events carry its number
  Leave(SceneType::Gameplay);
}

void PrisonLevelManager::LoadMainMenu() {
  engine::Time::SetTimeScale(1.0f);
  const engine::SceneDefinition* menu = engine::World::Current().scenes().Definition(int(SceneType::MainMenu));
  if (menu && menu->build) {
    Leave(SceneType::MainMenu);
    return;
  }
  if (levelsData) levelsData->SetCurrentLevelIndex(0);
  AnalyticsEventCollector::AnalyticsLevel = 0;
  Leave(SceneType::Gameplay);
}

void PrisonLevelManager::Leave(SceneType scene) {
  // Shown first: the loader's own advert for a race is then not stacked over it.
  if (interstitialOwed_) ShowInterstitial();
  interstitialOwed_ = false;
  LoadScene(scene);
}

void PrisonLevelManager::SetStar(int value) {
  if (LevelData* level = CurrentLevelData()) level->SetScore(value);
}

void PrisonLevelManager::LoadLevelData() {
  if (levelsData) levelsData->LoadData();
}

void PrisonLevelManager::SaveLevelData() {
  if (levelsData) levelsData->SaveData();
  // Level results must survive a crash right after the finish.
  BRIXTOOLS::DataManagement::BrixPlayerPrefs::Save();
}
