#include "game/tutorial/TutorialManager.h"

#include "engine/store/PreferenceStore.h"

void TutorialManager::LoadTutorialFlags() {
  auto& store = engine::PreferenceStore::Current();
  tutorialcountOthergame = store.GetInt("Tutorial", 0);
  tutorialcountMinigame1feed = store.GetInt("Tutorial1", 0);
  tutorialcountMinigame2treat = store.GetInt("Tutorial2", 0);
  tutorialcountMinigame3paddock = store.GetInt("Tutorial3", 0);
  tutorialcountMinigame4mockout = store.GetInt("Tutorial4", 0);
  tutorialcountMinigame5groom = store.GetInt("Tutorial5", 0);
}

void TutorialManager::LoadVisitMarks() {
  auto& store = engine::PreferenceStore::Current();
  Gamecountfeed = store.GetInt("Feed", 0);
  Gamecounttreat = store.GetInt("Treat", 0);
  Gamecountpaddock = store.GetInt("paddock", 0);
  Gamecountgroom = store.GetInt("groom", 0);
  Gamecountmockout = store.GetInt("mockout", 0);
}
