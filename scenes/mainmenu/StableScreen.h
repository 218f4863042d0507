#pragma once
// The stable screen of the main menu: a card with three tabs (the horse's record, the shop for
// silks and wearables, and the horse browser with buy and select) beside the horse itself.

namespace engine {
class SceneObject;
}

namespace scenes {

class MenuFlow;

struct StableScreenParts {
  engine::SceneObject* root = nullptr;
};

StableScreenParts BuildStableScreen(engine::SceneObject& canvas, MenuFlow& flow);

}  // namespace scenes
