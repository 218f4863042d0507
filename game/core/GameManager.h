#pragma once
// The long-lived game manager: the wallet, the flag that a race is running with its play-time
// counter, and the one place where a reward is paid out. The wallet is loaded when the manager is
// enabled; it is written whenever its balance changes and again when the manager is disabled
// (also at shutdown). A paid reward is saved durably before it is logged.

#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"
#include "game/core/Singleton.h"

namespace Game {

class PlayerHorse;
class RacerDataSO;

class GameManager : public BRIXTOOLS::Core::Singleton<GameManager> {
 public:
  engine::Ref<PlayerHorse> playerHorse;  // the horse rewards go to; set by the scene
  bool isPlaying = false;                // a race is running (cleared while paused)

  int currentCoins() const { return coins; }
  void SetCurrentCoins(int value);  // never below 0
  int currentGems() const { return gems; }
  void SetCurrentGems(int value);  // never below 0
  float timeSpentPlaying() const { return timeSpentPlaying_; }
  void ResetPlayTime() { timeSpentPlaying_ = 0.0f; }  // the manager never does; a new race's flow may

  void ApplyRewards(RewardData rewardData);

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

  static bool IsPlaying();  // false when there is no game manager
  // The player's horse and its record; null when there is no game manager, horse or record.
  static PlayerHorse* Player();
  static RacerDataSO* PlayerRecord();

 private:
  void LoadWallet();
  void SaveWallet();
  void SavePaidReward(const RewardData& rewardData);

  int coins = 0;
  int gems = 0;
  float timeSpentPlaying_ = 0.0f;
};

}  // namespace Game
