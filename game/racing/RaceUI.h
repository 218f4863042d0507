#pragma once
// The in-race display (rank, lap, checkpoint, distance, sprint gauge, time, drawn stall) and the
// result screen: the position badge and sound, the leaderboard and the reward, paid on opening.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Game {

class Horse;

class RaceUI : public engine::Component {
 public:
  engine::Ref<engine::Text> position;
  engine::Ref<engine::Text> laps;
  engine::Ref<engine::Text> distance;
  engine::Ref<engine::Text> checkPoints;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Slider> sprintFill;
  engine::Ref<engine::Text> drawerPosition;  // written by the race manager at the draw

  void UpdateUI();
};

// A reward panel: shows one reward and, by default, grants it each time it opens.
class RewardsUI : public engine::Component {
 public:
  bool applyReward = true;
  RewardData reward;
  engine::Ref<engine::Text> coinsReward;
  engine::Ref<engine::Text> gemsReward;
  engine::Ref<engine::Text> xpReward;
  engine::Ref<engine::Text> loveReward;
  engine::Ref<engine::Text> healthReward;
  engine::Ref<engine::Text> energyReward;
  int coinsOnStart = 0;  // kept for the scene; nothing reads it

  virtual void UpdateUI();
  void UpdateRewardsUI(const RewardData& rewardData);
  void AddReward();
  void SetReward(const RewardData& rewardData) { reward = rewardData; }

  void OnEnabled() override;
};

class LeaderboardItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> riderName;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Image> riderFlag;

  void SetUP(const Horse& horse);
};

class LevelFinishUI : public RewardsUI {
 public:
  std::vector<engine::Ref<LeaderboardItemUI>> leaderboardItemUI;  // top to bottom
  std::vector<engine::SpritePtr> positionsSprite;                 // element 0 for 1st
  std::vector<engine::Ref<engine::Image>> position;
  std::vector<engine::AudioClipPtr> positionSounds;  // element 0 for 1st
  engine::Ref<engine::AudioSource> positionAudioSource;

  void UpdateUI() override;
  void UpdatePositionUI(int playerPosition);  // zero-based
  void ValidateReferences();                  // fill empty rows from the panel's children
};

}  // namespace Game
