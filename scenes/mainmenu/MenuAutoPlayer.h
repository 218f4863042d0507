#pragma once
// The scripted player of --autoplay in the main menu. It plays as a person would, tapping the
// buttons through the pointer: it reads the tutorial through, visits the stable between races and
// buys the next horse when it can afford it (and rides it), then goes Race, Story, the furthest
// open level, and confirms the costs. The race scene's player takes over from there. The run ends
// here once it has run its races, or when the horse can no longer pay for the level.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Game {
class HorseSelection;
}
class TutorialManager;

namespace scenes {

class MenuFlow;
namespace ui {
class DialogueBox;
}

class MenuAutoPlayer : public engine::Component {
 public:
  engine::Ref<MenuFlow> flow;
  engine::Ref<TutorialManager> tutorial;
  engine::Ref<ui::DialogueBox> greeting;  // read through with Next, a tap to finish a line, one to move on
  engine::Ref<engine::Button> race, stable, story, confirm;
  std::vector<engine::Ref<engine::Button>> levelCards;
  engine::Ref<engine::SceneObject> starterBody, notFitPopUp;
  engine::Ref<Game::HorseSelection> horses;
  engine::Ref<engine::Button> next, buy, select, stableBack;
  int races = 1;
  float pause = 0.4f;  // real seconds between presses, as a person looks before tapping

  void OnFrame() override;

 private:
  enum class Step { Tutorial, Stable, Shop, Race, Done };
  bool Tap(engine::Button* b);  // false when it cannot be pressed now
  void Finish();
  void Shop();

  Step step_ = Step::Tutorial;
  float wait_ = 0.0f;
  bool shopped_ = false;
};

}  // namespace scenes
