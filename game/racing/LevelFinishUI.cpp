/*
 * Fills the result screen from the game and race managers: the reward first, then the badge, the
 * sound and the leaderboard rows. It works out no places or times itself, so it relies on
 * RaceManager::FinishRace having put the horse list in finishing order and filled in the times.
 */
#include "game/racing/LevelFinishUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace Game {

void LevelFinishUI::UpdateUI() {
  GameManager* gm = QuietInstance<GameManager>();
  PlayerHorse* player = gm ? gm->playerHorse.get() : nullptr;
  RaceManager* rm = QuietInstance<RaceManager>();
  // Places count from 1, so 0 means no player; it reaches UpdatePositionUI as -1, which both range
  // checks there reject.
  int p = player ? player->position : 0;
  reward = rm ? rm->GetRewardData() : RewardData::zeroReward();
  UpdateRewardsUI(reward);
  UpdatePositionUI(p - 1);
}

void LevelFinishUI::UpdatePositionUI(int i) {
  // The two lists are bounded separately: with 3 badges and 5 sounds, index 3 logs the error,
  // still sets the clip and leaves the badge images alone.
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
  // Without a manager the count is 0, so the loop below never dereferences the null rm.
  std::size_t horses = rm ? rm->horses.size() : 0;
  if (leaderboardItemUI.size() > horses)
    engine::Log::Error("LevelFinishUI on {}: {} leaderboard rows for {} horses; the extra rows are left as they are",
                       sceneObject().name(), leaderboardItemUI.size(), horses);
  for (std::size_t k = 0; k < leaderboardItemUI.size() && k < horses; ++k)
    if (LeaderboardItemUI* row = leaderboardItemUI[k].get(); row && rm->horses[k]) row->SetUP(*rm->horses[k]);
}

void LevelFinishUI::ValidateReferences() {
  // Even a null entry counts as filled and stops the search.
  if (!leaderboardItemUI.empty()) return;
  for (LeaderboardItemUI* row : sceneObject().GetComponentsInChildren<LeaderboardItemUI>()) leaderboardItemUI.emplace_back(row);
}

}  // namespace Game
