#pragma once
// Runs one race from the gate to the finish: draws the stalls and holds the horses there,
// releases them with the head start the start gauge earned, keeps the player's sprint gauge,
// drives every horse's progress each frame, ends the race when the player's horse finishes,
// orders the leaderboard, makes up times for the horses still running and picks the reward.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/RewardData.h"
#include "game/core/Singleton.h"
#include "game/racing/RankWalk.h"

namespace Game {

class Barrier;
class Horse;
class LapController;
class PlayerHorse;
class RacerDataSO;

class RaceManager : public BRIXTOOLS::Core::Singleton<RaceManager> {
 public:
  RaceManager() { destroyOnLoad = true; }  // one per race scene

  float sprintFillTime = 10.0f;
  float sprintConsumeTime = 1.0f;
  float targetDistance = 1.0f;
  VoidEvent onRaceStart;
  VoidEvent onRaceFinished;
  FloatEvent onDistanceCoveredAvg;
  float perfectHeadStartTime = 3.0f;
  VoidEvent onHeadStart;
  VoidEvent onHeadStartEnd;
  float headStartTime = 0.0f;
  float headStartTimeSpent = 0.0f;  // never reset: at most one head start a race
  std::vector<RewardData> rewards;  // element 0 for 1st place
  std::vector<engine::Ref<RacerDataSO>> aiVariants;
  std::vector<engine::Ref<RacerDataSO>> variantsUsed;
  std::vector<engine::Ref<Horse>> horses;  // the finishing order after the finish
  std::vector<engine::Ref<Barrier>> barriers;
  engine::Ref<LapController> lapController;

  PlayerHorse* playerHorse() const;  // the game manager's
  float sprintAmount() const { return sprintAmount_; }
  float sprintTime() const { return sprintTime_; }
  bool headStart() const { return headStart_; }

  void DrawBarriers();
  void StartRace(int good);  // 0 bad, 1 perfect, 2 good
  void FinishRace();
  void EnableHorses(bool active);
  void SetActiveHorses(bool active, bool destroy);
  RacerDataSO* GetNonOccupiedAiVariantData();
  Barrier* GetNonOccupiedBarrier();
  RewardData GetRewardData() const;
  void CalculateTimeTakenAfterRace();
  // The leaderboard's order: finished horses by time, the player, the others by rank.
  std::vector<engine::Ref<Horse>> FinishingOrder() const;

  void OnStarted() override;
  void OnFrame() override;

 private:
  engine::Routine StartSequence();
  void DressRivalsApartFrom(const PlayerHorse* player);
  void UpdateSprintGauge(PlayerHorse& player);
  void WalkTheField();
  static bool SameHorses(std::vector<Horse*> a, const std::vector<engine::Ref<Horse>>& b);

  // Kept between frames so the walk allocates nothing.
  RankWalk rankWalk_;
  std::vector<Horse*> walk_;
  std::vector<engine::Ref<Horse>> walkRefs_;
  std::uint64_t walkNumber_ = 0;
  std::vector<float> held_, expected_;
  std::vector<std::optional<float>> measured_;  // each walked horse's distance as the walk began

  float sprintAmount_ = 0.0f;
  float sprintTime_ = 0.0f;
  bool headStart_ = false;
};

}  // namespace Game
