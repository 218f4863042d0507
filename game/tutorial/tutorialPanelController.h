#pragma once
// The scene side of the tutorials: the scene's numbered tutorial objects, the freezing of the
// game clock while a tutorial step waits for the player, the end of the main tutorial and the
// level's analytics events. The operations marked "pending" do nothing once the main tutorial is
// finished. In the race scene the numbers are: 0 the gauge's tap prompt, 1 the start-button
// step, 2 the camera-button step, 3 and 9 the movement-control step, 4 the level-complete tip
// and 6 the level-failed tip.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class tutorialPanelController : public engine::Component {
 public:
  static inline engine::Ref<tutorialPanelController> instance;  // the latest scene's controller

  std::vector<engine::Ref<engine::SceneObject>> ObjectsofTutorial;  // by number, set in the scene
  std::int32_t count = 0;  // presses of the button that ends the freezing steps

  void OnCreated() override;  // also reports the level's start
  void OnStarted() override;

  void PnlShow(int index);           // pending
  void PnlDisable(int index);        // pending; also turns off the entry's picture and its first child's
  void PnlparentShow(int index);     // pending
  void Pnlparentdisable(int index);  // pending
  void EnablenewImgs();              // every care activity's "new" badge back

  void timescalehang();  // freeze the game while the main tutorial is pending and unpressed
  void timescalego();
  void timescalehang1cambtnenable();
  void timescalehang1movementjoystickenable();
  void Stoptimescalehangeffect(float time);  // the camera-button step after `time` game seconds
  void Stoptimescale(float time);            // the movement step after `time` game seconds
  void Stoptimescaleonbtn();                 // from now on no freezing step acts in this scene
  void CompleteTutorialOther();              // the main tutorial is finished

  void LevelcomreportingAnalytics();
  void LevelfailreportingAnalytics();

  // Entry `index` of ObjectsofTutorial, or null (with one log line) when the list is too short.
  engine::SceneObject* Entry(int index) const;

  static bool TutorialPending();  // the main tutorial is not finished

  // Where the progression events go (status 1 start, 2 complete, 3 fail). Unset, they take the
  // game's one analytics path (AnalyticsEventCollector::Send); tests may listen here instead.
  static inline std::function<void(int status, const std::string& text)> sendProgressionEvent;

 private:
  static void Send(int status, const std::string& text);
  mutable bool reportedShortList_ = false;
};

// Opens the level-complete tip (entry 4) when the level-complete screen opens.
class LevelCompleteTutorial : public engine::Component {
 public:
  void OnStarted() override;
};

// Opens the level-failed tip (entry 6) when the level-failed screen opens.
class Levelfailedtutorial : public engine::Component {
 public:
  void OnStarted() override;
};
