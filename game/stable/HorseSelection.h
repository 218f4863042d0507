#pragma once
// The stable browser: pages through the player horse's stable, shows the previewed horse's price,
// level, health and love, buys a locked horse with coins and makes an unlocked one the current
// horse. Previewing changes nothing stored; leaving the screen shows the saved horse again.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game {

class PlayerHorse;

class HorseSelection : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText, levelText, healthText, loveText;
  engine::Ref<engine::Button> buyButton;  // shown only for a locked horse
  engine::Ref<engine::Button> selectButton, nextButton, previousButton;
  int currentHorseIndex = 0;

  PlayerHorse* playerHorse() const;  // the game manager's; the screen holds none of its own

  void PreviewHorse(int index);
  void PreviewHorse();
  void ShowNextHorse();
  void ShowPreviousHorse();
  void Buy();
  void Select();

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Game
