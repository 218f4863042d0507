#pragma once
// The screens of the main menu over the yard: the hub with its big buttons, the mode choice, and
// the first-run tutorial's step panels. The level list and the stable have builders of their own.

#include <array>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class TutorialManager;

namespace scenes {

class MenuFlow;

struct HubParts {
  engine::SceneObject* root = nullptr;
  engine::Button* race = nullptr;
  engine::Button* stable = nullptr;
  std::array<engine::Button*, 5> care{};  // feeding, treating, paddock, mucking out, grooming
  std::array<engine::SceneObject*, 5> badges{};  // in the tutorial manager's order
  engine::Button* advert = nullptr;
  engine::Button* quit = nullptr;
};
HubParts BuildHub(engine::SceneObject& canvas, MenuFlow& flow);

struct ModeParts {
  engine::SceneObject* root = nullptr;
  engine::Button* story = nullptr;
  engine::Button* endless = nullptr;
};
ModeParts BuildModeScreen(engine::SceneObject& canvas, MenuFlow& flow);

// The main tutorial's steps, bound to the manager's step operations; the last one finishes it.
void BuildTutorialSteps(engine::SceneObject& canvas, TutorialManager& tutorial, const HubParts& hub);

}  // namespace scenes
