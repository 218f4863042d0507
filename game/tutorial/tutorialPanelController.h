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

  // The care scenes' panels; all but EnablenewImgs and Stoptimescaleonbtn act only while the
  // main tutorial is not finished.
  void PnlShow(int index);
  void PnlDisable(int index);  // also turns off its image and its first child's
  void PnlparentShow(int index);
  void Pnlparentdisable(int index);
  void EnablenewImgs();  // every activity's "new" badge back in the menu
  void Stoptimescaleonbtn() { ++count; }

  void timescalehang();  // freeze the game while the main tutorial is pending and unpressed
  void timescalego();

  // Entry `index` of ObjectsofTutorial, or null (with one log line) when the list is too short.
  engine::SceneObject* Entry(int index) const;

 private:
  mutable bool reportedShortList_ = false;
};
