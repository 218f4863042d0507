#pragma once
// The visit of a care scene from its start panel to its finish panel. The start panel says what
// the visit costs; starting pays the coins and shows the mini-game; a win pays the scene's reward
// through the stat operations and marks the tutorial done; a failure (time up) grants nothing.
// The finish panel lists what was gained; from there the player plays again or goes back to the
// menu. Keys: Enter starts or plays again, Esc goes back to the menu.

#include <string>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"
#include "game/core/SceneType.h"

namespace engine {
class AudioSource;
class Button;
class SceneObject;
class Text;
}  // namespace engine
namespace Game {
class CareSettingsSO;
class GameUtils;
class RacerDataSO;
}  // namespace Game
class MinigameTutorialStarter;

namespace scenes::care {

class CareFlow : public engine::Component {
 public:
  enum class State { Intro, Playing, Won, Failed };

  SceneType scene = SceneType::Feed;
  engine::Ref<Game::CareSettingsSO> settings;
  engine::Ref<Game::GameUtils> utils;
  engine::Ref<MinigameTutorialStarter> starter;
  engine::Ref<engine::SceneObject> introPanel;
  engine::Ref<engine::SceneObject> hud;       // shown while playing
  engine::Ref<engine::SceneObject> miniGame;  // its tools, switched on by the start
  engine::Ref<engine::SceneObject> finishPanel;
  engine::Ref<engine::SceneObject> tutorialCards;  // put away with the finish panel
  engine::Ref<engine::Text> introCost;
  engine::Ref<engine::Text> finishTitle;
  engine::Ref<engine::Text> finishGains;
  engine::Ref<engine::Text> finishTime;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> againButton;
  engine::Ref<engine::Button> menuButton;  // the finish panel's
  engine::Ref<engine::SceneObject> toastPanel;
  engine::Ref<engine::Text> toast;
  engine::Ref<engine::AudioSource> sound;
  VoidEvent onBegin;  // the mini-game starts

  void OnStarted() override;
  void OnFrame() override;

  void Begin();  // pays the visit and starts the mini-game
  void Win();
  void Fail(const std::string& why);
  void Again();
  void BackToMenu();
  void ShowToast(const std::string& text, float seconds = 3.0f);
  void PlaySound(const std::string& builtinClip, float volume = 1.0f);

  State state() const { return state_; }
  float playSeconds() const { return playSeconds_; }
  bool canPay() const;

 private:
  void Record(const char* outcome, const Game::RewardData& gains);
  void RefreshCost();
  std::string FullStatsNote() const;
  const Game::RacerDataSO* HorseRecord() const;  // the player's horse's, null without one

  State state_ = State::Intro;
  float playSeconds_ = 0.0f;
  float toastSeconds_ = 0.0f;
};

// The lines of a finish panel for a reward: "+20 Energy", one a line, the nonzero ones only.
std::string GainsText(const Game::RewardData& gains);

}  // namespace scenes::care
