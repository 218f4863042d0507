#pragma once
// The scripted player of --autoplay in the main menu. It plays as a person would, tapping the
// buttons through the pointer: it reads the tutorial through, visits the stable between races and
// buys the next horse when it can afford it (and rides it), then goes Race, Story, the furthest
// open level, and confirms the costs. The race scene's player takes over from there. When the
// horse cannot pay the level, it goes back to the hub and taps the care game that gives most of
// the stat the horse is shortest of, if the wallet can pay the visit; that scene's player plays
// it and comes back here, and the run goes on. The run ends here once it has run its races, or
// when the horse can pay neither the level nor a care visit that helps.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Game {
class ChampionshipStarter;
class HorseSelection;
}  // namespace Game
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
  engine::Ref<Game::ChampionshipStarter> starter;  // the entry-cost panel: the level it shows
  std::vector<engine::Ref<engine::Button>> care;   // the hub's: feeding, treating, paddock, mucking out, grooming
  int maxCareVisits = 12;                          // a run's care visits at most, so a run always ends
  int races = 1;
  float pause = 0.4f;  // real seconds between presses, as a person looks before tapping

  void OnFrame() override;

 private:
  enum class Step { Tutorial, Stable, Shop, Race, Care, Done };
  bool Tap(engine::Button* b);  // false when it cannot be pressed now
  void Finish();
  void Shop();
  int ChooseCare() const;  // the hub's care button to tap, or -1 when no visit helps or can be paid
  void Care();

  Step step_ = Step::Tutorial;
  float wait_ = 0.0f;
  bool shopped_ = false;
  bool escapeDown_ = false;
  int careChoice_ = -1;
};

}  // namespace scenes
