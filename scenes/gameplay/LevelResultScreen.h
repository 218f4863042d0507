#pragma once
// The level's part of the result screen: the level-complete or level-failed heading (each with
// its tutorial tip), the stars the run earned, the objectives with their progress, the buttons
// Restart, Next level and Main menu, and the popup a horse that cannot pay its entry gets.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class PrisonLevelManager;

namespace scenes {

class LevelResultPanel : public engine::Component {
 public:
  engine::Ref<PrisonLevelManager> manager;
  engine::Ref<engine::SceneObject> completeScreen;  // heading and tip of a won level
  engine::Ref<engine::SceneObject> failedScreen;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> levelLine;
  std::vector<engine::Ref<engine::Text>> stars;
  std::vector<engine::Ref<engine::SceneObject>> objectiveRows;
  std::vector<engine::Ref<engine::Text>> objectiveNames;
  std::vector<engine::Ref<engine::Text>> objectiveProgress;
  engine::Ref<engine::Button> nextButton;

  void Show(bool won);  // fills the panel from the level and its objectives
  bool shownWon() const { return won_; }

 private:
  bool won_ = false;
};

struct LevelResultParts {
  LevelResultPanel* panel = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* next = nullptr;
  engine::Button* mainMenu = nullptr;
  engine::SceneObject* notFitPopup = nullptr;
  engine::Button* popupClose = nullptr;
  engine::SceneObject* completeTip = nullptr;  // tutorial object 4
  engine::Button* completeTipClose = nullptr;
  engine::SceneObject* failedTip = nullptr;  // tutorial object 6
  engine::Button* failedTipClose = nullptr;
};

// Builds onto the result screen (1000 x 700) and binds the buttons to the level manager.
LevelResultParts BuildLevelResult(engine::SceneObject& resultScreen, PrisonLevelManager& manager);

}  // namespace scenes
