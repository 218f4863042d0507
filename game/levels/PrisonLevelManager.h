#pragma once
// The race scene's level manager. When the scene opens it reads every level's flags from the
// store and builds the current level. A win completes the level, unlocks the next one and saves
// at once; a loss saves too (a star set during the run is kept). Restart and Next level first
// charge the player's horse the level's health, love and energy; a horse that cannot pay gets
// the "requirements not met" popup and nothing happens. On the last level Next goes back to the
// main menu: there is no following level to pay for.
//
// The level's end asks for an interstitial advert. It comes when the player leaves the result
// screen (Restart, Next level, Main menu) rather than the moment the race ends, so the advert
// never covers the place, the times and the reward the player has just won.

#include "engine/scene/Ref.h"
#include "game/core/SceneType.h"
#include "game/levels/LevelManager.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::LevelManagement {
class LevelData;
}
namespace Game {
class RacerDataSO;
}

class PrisonLevelManager : public BRIXTOOLS::LevelManagement::LevelManager {
 public:
  engine::Ref<engine::SceneObject> requirementsNotMet;

  BRIXTOOLS::LevelManagement::LevelData* CurrentLevelData() const;

  void OnCreated() override;
  void StartLevel() override;  // leaves the time scale alone
  void FinishLevel() override;
  void LevelFailed() override;
  void RestartLevel() override;
  void LoadNextLevel() override;

  void SetStar(int value);  // the current level's score; saved with the level's end
  void LoadLevelData();
  void SaveLevelData();

  // The player's horse's record: the game manager's horse's, or the one it had when the level
  // ended (the level's end removes the horses from the scene).
  Game::RacerDataSO* PlayerRecord();
  void SetPlayerRecord(Game::RacerDataSO* record);  // for a scene without horses

  // The main menu; until the game has one, the race scene again at the first level.
  void LoadMainMenu();

  bool wonLast() const { return won_; }
  bool interstitialOwed() const { return interstitialOwed_; }  // asked for by the level's end, not shown yet

 private:
  void Leave(SceneType scene);  // the owed advert, then the scene behind the loading screen
  // Charges the player's horse the level's entry; false, with the popup up and nothing paid,
  // when there is no level or horse or the horse cannot pay.
  bool ChargeEntry(BRIXTOOLS::LevelManagement::LevelData* level);

  bool won_ = false;
  bool interstitialOwed_ = false;
  engine::Ref<Game::RacerDataSO> playerRecord_;
};
