#include "game/racing/RaceUI.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/Horse.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "game/racing/RacerDataSO.h"

namespace Game {
namespace {

void Show(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void RaceUI::UpdateUI() {
  GameManager* gm = QuietInstance<GameManager>();
  PlayerHorse* player = gm ? gm->playerHorse.get() : nullptr;
  RaceManager* rm = QuietInstance<RaceManager>();
  LapController* course = player ? player->lapController() : nullptr;
  if (!player || !rm || !course) return;
  Show(position, RaceText::Rank(player->position));
  Show(laps, RaceText::OfCount(player->currentLap, course->lapsCount()));
  Show(checkPoints, RaceText::OfCount(player->currentCheckpointIndex + 1, course->checkPointsCount()));
  Show(distance, RaceText::Distance(player->distanceCovered()));
  if (sprintFill) sprintFill->SetValue(rm->sprintAmount());
  Show(time, RaceText::Elapsed(gm->timeSpentPlaying()));
}

void RewardsUI::OnEnabled() {
  UpdateUI();
  if (applyReward) AddReward();
}

void RewardsUI::UpdateUI() { UpdateRewardsUI(reward); }

void RewardsUI::UpdateRewardsUI(const RewardData& r) {
  Show(coinsReward, std::to_string(r.coins));
  Show(gemsReward, std::to_string(r.gems));
  Show(xpReward, std::to_string(r.xp));
  Show(energyReward, std::to_string(r.energy));
  Show(healthReward, std::to_string(r.health));
  Show(loveReward, std::to_string(r.love));
}

void RewardsUI::AddReward() {
  if (GameManager* gm = GameManager::Instance()) gm->ApplyRewards(RewardData(reward));
}

void LeaderboardItemUI::SetUP(const Horse& horse) {
  RacerDataSO* record = horse.racerData.get();
  Show(riderName, record ? record->riderData.name : std::string());
  if (riderFlag) riderFlag->sprite = record ? record->riderData.flag : nullptr;
  Show(time, RaceText::FinishTime(horse.timeTakenToFinishRace));
}

void LevelFinishUI::UpdateUI() {
  GameManager* gm = QuietInstance<GameManager>();
  PlayerHorse* player = gm ? gm->playerHorse.get() : nullptr;
  RaceManager* rm = QuietInstance<RaceManager>();
  int p = player ? player->position : 0;
  reward = rm ? rm->GetRewardData() : RewardData::zeroReward();
  UpdateRewardsUI(reward);
  UpdatePositionUI(p - 1);
}

void LevelFinishUI::UpdatePositionUI(int i) {
  bool inSounds = i >= 0 && std::size_t(i) < positionSounds.size();
  bool inBadges = i >= 0 && std::size_t(i) < positionsSprite.size();
  if (!inSounds || !inBadges)
    engine::Log::Error("LevelFinishUI on {}: no badge or sound for place {} ({} badges, {} sounds)",
                       sceneObject().name(), i + 1, positionsSprite.size(), positionSounds.size());
  if (inSounds && positionAudioSource) positionAudioSource->clip = positionSounds[std::size_t(i)];
  if (inBadges)
    for (auto& view : position)
      if (view) view->sprite = positionsSprite[std::size_t(i)];

  RaceManager* rm = QuietInstance<RaceManager>();
  std::size_t horses = rm ? rm->horses.size() : 0;
  if (leaderboardItemUI.size() > horses)
    engine::Log::Error("LevelFinishUI on {}: {} leaderboard rows for {} horses; the extra rows are left as they are",
                       sceneObject().name(), leaderboardItemUI.size(), horses);
  for (std::size_t k = 0; k < leaderboardItemUI.size() && k < horses; ++k)
    if (LeaderboardItemUI* row = leaderboardItemUI[k].get(); row && rm->horses[k]) row->SetUP(*rm->horses[k]);
}

void LevelFinishUI::ValidateReferences() {
  if (!leaderboardItemUI.empty()) return;
  for (LeaderboardItemUI* row : sceneObject().GetComponentsInChildren<LeaderboardItemUI>()) leaderboardItemUI.emplace_back(row);
}

}  // namespace Game
