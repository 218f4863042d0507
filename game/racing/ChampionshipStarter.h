#pragma once
// The entry-cost panel of the level list: it shows a level's health, love and energy costs beside
// what the current horse has, and on confirmation takes them from the horse and starts the level;
// a horse that cannot pay all three gets the not-fit popup and pays nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class StuntLevelUI;

namespace Game {

class ChampionshipStarter : public engine::Component {
 public:
  engine::Ref<StuntLevelUI> levelUI;
  engine::Ref<engine::Text> energyCost, healthCost, loveCost;
  engine::Ref<engine::SceneObject> notFitPopUp;
  int x = 50;
  // What the horse has now, beside each cost, when the panel has them.
  engine::Ref<engine::Text> energyHave, healthHave, loveHave;
  engine::Ref<engine::Text> levelName;

  void Show(StuntLevelUI* levelUI);
  void StartChampionShip();
  void Hide();  // closes the panel's body
};

}  // namespace Game
