#pragma once
// The scene side of the tutorials: the scene's numbered tutorial objects, and the freezing of the
// game clock while a tutorial step waits for the player. Only the pieces the race's start gauge
// needs are here; the rest of the controller joins with the scene tutorials.

#include <cstdint>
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

  void OnCreated() override;
  void OnStarted() override;

  // Progression events of the level being played (AnalyticsEventCollector::AnalyticsLevel).
  void LevelcomreportingAnalytics();
  void LevelfailreportingAnalytics();

  void timescalehang();  // freeze the game while the main tutorial is pending and unpressed
  void timescalego();

  // Entry `index` of ObjectsofTutorial, or null (with one log line) when the list is too short.
  engine::SceneObject* Entry(int index) const;

 private:
  mutable bool reportedShortList_ = false;
};
