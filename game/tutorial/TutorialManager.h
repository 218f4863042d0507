#pragma once
// The process-wide tutorial flags and the main menu's tutorial. The main menu's manager loads the
// flags from the preference store when the menu starts; every scene's tutorial pieces read and set
// the same members. 0 means not done, 1 done; a missing key reads as 0. The flags are plain store
// entries, not typed ones. Until the main tutorial is finished the manager shows its step panels,
// and it puts a "new" badge on each care activity the player has not visited yet.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// One step of the main tutorial: its panel and the objects it shows and hides. Each may be empty.
struct PanelInfo {
  engine::Ref<engine::SceneObject> Panel;
  std::vector<engine::Ref<engine::SceneObject>> ObjEnable;
  std::vector<engine::Ref<engine::SceneObject>> Objdisable;
};

// The badges, in this order: 0 feeding, 1 treating, 2 paddock clean-up, 3 mucking out, 4 grooming.
struct NewImg {
  std::vector<engine::Ref<engine::SceneObject>> newimg;
};

class TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<TutorialManager> instance;
  static inline std::int32_t tutorialcountOthergame = 0;         // "Tutorial": the main tutorial
  static inline std::int32_t tutorialcountMinigame1feed = 0;     // "Tutorial1"
  static inline std::int32_t tutorialcountMinigame2treat = 0;    // "Tutorial2"
  static inline std::int32_t tutorialcountMinigame3paddock = 0;  // "Tutorial3"
  static inline std::int32_t tutorialcountMinigame4mockout = 0;  // "Tutorial4"
  static inline std::int32_t tutorialcountMinigame5groom = 0;    // "Tutorial5"
  static inline std::int32_t Gamecountfeed = 0;                  // "Feed": visited
  static inline std::int32_t Gamecounttreat = 0;                 // "Treat"
  static inline std::int32_t Gamecountpaddock = 0;               // "paddock"
  static inline std::int32_t Gamecountgroom = 0;                 // "groom"
  static inline std::int32_t Gamecountmockout = 0;               // "mockout"

  static void LoadTutorialFlags();  // "Tutorial" and "Tutorial1".."Tutorial5"
  static void LoadVisitMarks();     // "Feed", "Treat", "paddock", "groom", "mockout"
  static void ClearVisitMarks();    // every visit mark back to 0: each badge shows again
  static bool MainTutorialFinished() { return tutorialcountOthergame == 1; }

  engine::Ref<engine::SceneObject> Env;  // the menu's scenery
  std::vector<PanelInfo> panelinfo;
  NewImg imgnew;

  // Step operations; each does nothing once the main tutorial is finished.
  void PanelShow(int index);
  void PanelShow(engine::SceneObject* Pnl);
  void PanelDisable(int index);
  void PanelDisable(engine::SceneObject* pnl);
  void ObjEnable(int index);
  void ObjDisable(int index);
  // Badges; not tied to the main tutorial.
  void NewImgEnable();   // every badge on, and every visit mark back to 0
  void NewImgDisable();  // every badge off
  void TutorialFinished();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  const PanelInfo* Step(int index) const;  // null when out of range
};
