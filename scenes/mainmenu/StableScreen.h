#pragma once
// The stable screen of the main menu: a card with three tabs (the horse's record, the shop for
// silks and wearables, and the horse browser with buy and select) beside the horse itself.

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Game {
class HorseSelection;
}

namespace scenes {

class MenuFlow;

struct StableScreenParts {
  engine::SceneObject* root = nullptr;
  Game::HorseSelection* horses = nullptr;
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;
  engine::Button* buy = nullptr;
  engine::Button* select = nullptr;
  engine::Button* back = nullptr;
};

StableScreenParts BuildStableScreen(engine::SceneObject& canvas, MenuFlow& flow);

}  // namespace scenes
