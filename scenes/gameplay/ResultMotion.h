#pragma once
// The result screen arriving: it slides down into place, the reward counts up from nothing, and
// the horse's XP bar fills from where it stood before the race to where the reward took it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace BRIXTOOLS::UI {
class BrixUIFillAnimation;
class BrixUITextCountingAnimation;
}  // namespace BRIXTOOLS::UI
namespace Game {
class LevelFinishUI;
}

namespace scenes {

// Hands the paid reward to the screen's counters and XP bar each time the screen opens. It sits
// after the result panel on the same object, so the reward is known and paid when it runs.
class RewardCountUp : public engine::Component {
 public:
  engine::Ref<Game::LevelFinishUI> results;
  engine::Ref<BRIXTOOLS::UI::BrixUITextCountingAnimation> coins, gems, xp;
  engine::Ref<BRIXTOOLS::UI::BrixUIFillAnimation> xpFill;
  engine::Ref<engine::Text> xpLine;  // "XP 140 → 180"

  static constexpr int kXpPerBar = 100;  // the bar shows the way through each hundred
  static float BarFill(int xp);          // 0..1

  void OnEnabled() override;
};

// Adds the motion to a built result screen: the reward labels count, an XP bar under the reward.
void AnimateResultScreen(engine::SceneObject& screen, Game::LevelFinishUI& results);

}  // namespace scenes
