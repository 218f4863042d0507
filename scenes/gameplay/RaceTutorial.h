#pragma once
// The race's tutorial on a first run (main tutorial not finished): the gauge's tap prompt, then,
// each freezing the race until its button is pressed, the start-button step (sprinting), the
// camera-button step and the movement-control step; and the tips on the level-complete and
// level-failed screens. Built as the scene's numbered tutorial objects of tutorialPanelController.

#include <vector>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class tutorialPanelController;

namespace scenes {

struct LevelResultParts;

struct RaceTutorialParts {
  tutorialPanelController* controller = nullptr;
  std::vector<engine::Button*> buttons;  // every step's button, for the scripted player
  std::vector<engine::SceneObject*> cards;  // the in-race steps' cards
};

// `gauge` carries the tap prompt; `steering` is the control the movement step points at; the
// result parts hold the two level tips. The steps' cards are children of `canvas`.
RaceTutorialParts BuildRaceTutorial(engine::SceneObject& canvas, engine::SceneObject& gauge,
                                    engine::SceneObject& steering, const LevelResultParts& result);

}  // namespace scenes
