#pragma once
// The Gameplay scene's flow around the race pieces: when the level ends (the level's result
// routine waits a moment after the finish) it swaps the race display for the result screen
// (which pays the reward as it opens) with the level's panel over it, and notes the result for
// the run's report; it pauses and resumes during the race. Without a level panel it opens the
// result screen by itself a moment after the finish.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/SceneType.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
namespace Game {
class GameplayCore;
class HeadStart;
class LevelFinishUI;
class RaceManager;
}  // namespace Game

namespace scenes {

class LevelResultPanel;
class RaceWatch;

class RaceFlow : public engine::Component {
 public:
  // The key legend: the race's keys, led at the stalls by the start tap's.
  static constexpr const char* kRaceKeys = "A/D or arrows: steer   Shift: sprint   Esc: pause";
  static constexpr const char* kStartKey = "Space: start   ";

  engine::Ref<Game::RaceManager> raceManager;
  engine::Ref<Game::GameplayCore> gameplayCore;
  engine::Ref<Game::HeadStart> headStart;         // opened once the horses stand in their stalls
  engine::Ref<Game::LevelFinishUI> resultScreen;  // its object starts inactive
  engine::Ref<engine::SceneObject> raceDisplay;   // hidden when the results show
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> startGate;  // towed away once the field is out of it
  engine::Ref<engine::Text> placeLabel;  // on the position badge
  engine::Ref<engine::Text> judgement;   // the start gauge's verdict, shown for a moment
  engine::Ref<engine::Text> keyLegend;   // the keys; Space (the start tap) leaves it at the off
  engine::Ref<LevelResultPanel> levelPanel;  // the level's part of the result screen
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<RaceWatch> watch;          // what the report tells of the field
  std::vector<engine::Ref<engine::SceneObject>> gateLabels;  // the drawn gate, shown until the start
  std::string playerStrategy;            // the scripted player's, for the report
  float startDelay = 1.0f;   // game seconds from the scene's start to the gauge running
  float resultDelay = 1.0f;  // real seconds between the finish and the result screen
  float judgementHold = 0.9f;  // game seconds the verdict shows in full
  float judgementFade = 0.5f;  // and then fades out over
  VoidEvent onResultShown;

  bool raceStarted() const { return started_; }
  bool raceFinished() const { return finished_; }
  bool resultShown() const { return shown_; }
  bool paused() const { return paused_; }

  void ShowJudgement(const std::string& text);
  void OnRaceStart();     // bound to the race manager's onRaceStart
  void OnRaceFinished();  // bound to its onRaceFinished
  void Pause();           // at the gate and while the race runs; not once it is over
  void Resume();          // the race runs on only if it had started
  void TogglePause();
  void OnLevelEnded(bool won);  // bound to the level manager's finished and failed callbacks
  bool levelWon() const { return won_; }
  void Restart();  // the pause panel's: the same race again from the gate
  void Quit();     // the pause panel's: back to the main menu
  void NewRace();  // Enter on the result screen: the next level after a win, else a restart

  void OnStarted() override;
  void OnFrame() override;

 private:
  void HideJudgement();
  void LeaveTo(SceneType scene);  // from the pause panel: the race is over, the clock runs again
  engine::Routine ShowResults();
  void ShowResultScreen();
  void RecordResult();

  bool started_ = false;
  bool finished_ = false;
  bool shown_ = false;
  bool paused_ = false;
  bool won_ = false;
  bool wasPlaying_ = false;  // the race flag when the pause began
  float judgementAge_ = -1.0f;  // game seconds the verdict has shown; below 0 when none shows
  float judgementAlpha_ = 1.0f;  // the label's own alpha, which the fade scales
};

}  // namespace scenes
