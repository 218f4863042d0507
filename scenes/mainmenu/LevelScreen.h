#pragma once
// The level list of the main menu: one card per level of the championship (name, icon, lock and up
// to three stars), and the entry-cost panel a card opens, with the level's three costs beside what
// the horse has, a confirm button and the popup for a horse that is not fit.

#include <vector>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Game {
class ChampionshipStarter;
}
class StuntLevelSelection;

namespace scenes {

class MenuFlow;

struct LevelScreenParts {
  engine::SceneObject* root = nullptr;
  StuntLevelSelection* list = nullptr;
  std::vector<engine::Button*> cards;
  engine::Button* previousPage = nullptr;  // paging, when the levels fill more than one page
  engine::Button* nextPage = nullptr;
  Game::ChampionshipStarter* starter = nullptr;
  engine::Button* confirm = nullptr;
  engine::Button* notFitOk = nullptr;
};

LevelScreenParts BuildLevelScreen(engine::SceneObject& canvas, MenuFlow& flow);

}  // namespace scenes
