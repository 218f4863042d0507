#pragma once
// The care mini-games' tutorial starters. Each opens its scene's tutorial objects when the scene
// starts, as long as its mini-game has never been won, and offers onwin() for the mini-game's win
// callback: it sets the process-wide flag and the stored key together and flushes the store at
// once, so a finished tutorial opens neither again in this run nor in later ones.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/tutorial/TutorialManager.h"

class MinigameTutorialStarter : public engine::Component {
 public:
  void OnStarted() override;
  void onwin();

  const std::string& key() const { return key_; }

 protected:
  // entries: the tutorial objects to open, by number; empty means every one, in order.
  MinigameTutorialStarter(std::int32_t& flag, std::string key, std::vector<int> entries)
      : flag_(flag), key_(std::move(key)), entries_(std::move(entries)) {}

 private:
  std::int32_t& flag_;
  std::string key_;
  std::vector<int> entries_;
};

class feedtutorialstarter : public MinigameTutorialStarter {  // feeding
 public:
  feedtutorialstarter() : MinigameTutorialStarter(TutorialManager::tutorialcountMinigame1feed, "Tutorial1", {0, 1, 2}) {}
};

class TreatTutorial : public MinigameTutorialStarter {  // treating
 public:
  TreatTutorial() : MinigameTutorialStarter(TutorialManager::tutorialcountMinigame2treat, "Tutorial2", {0}) {}
};

class TreatTutorial1 : public MinigameTutorialStarter {  // paddock clean-up
 public:
  TreatTutorial1() : MinigameTutorialStarter(TutorialManager::tutorialcountMinigame3paddock, "Tutorial3", {0}) {}
};

class CleaningTutorialenable : public MinigameTutorialStarter {  // mucking out
 public:
  CleaningTutorialenable() : MinigameTutorialStarter(TutorialManager::tutorialcountMinigame4mockout, "Tutorial4", {}) {}
};

class CleaningTutorialenable1 : public MinigameTutorialStarter {  // grooming
 public:
  CleaningTutorialenable1() : MinigameTutorialStarter(TutorialManager::tutorialcountMinigame5groom, "Tutorial5", {}) {}
};
