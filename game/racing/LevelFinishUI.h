#pragma once
// The result screen: the position badge and sound, the leaderboard and the reward, paid on opening.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "game/racing/LeaderboardItemUI.h"
#include "game/racing/RewardsUI.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace Game {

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
