#include "game/tutorial/tutorialPanelController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/tutorial/TutorialManager.h"

void tutorialPanelController::OnCreated() { instance = this; }

void tutorialPanelController::OnStarted() {
  count = 0;
  if (TutorialManager::tutorialcountOthergame == 0)
    if (engine::SceneObject* o = Entry(9)) o->SetActive(false);
}

void tutorialPanelController::timescalehang() {
  if (TutorialManager::tutorialcountOthergame == 0 && count == 0) engine::Time::SetTimeScale(0.0f);
}

void tutorialPanelController::timescalego() {
  if (TutorialManager::tutorialcountOthergame == 0 && count == 0) engine::Time::SetTimeScale(1.0f);
}

engine::SceneObject* tutorialPanelController::Entry(int index) const {
  if (index < 0 || std::size_t(index) >= ObjectsofTutorial.size()) {
    // The start gauge asks every frame while a tutorial is pending: say it once per controller.
    if (reportedShortList_) return nullptr;
    reportedShortList_ = true;
    engine::Log::Warning("tutorialPanelController on {}: no tutorial object {} (the list holds {})",
                         sceneObject().name(), index, ObjectsofTutorial.size());
    return nullptr;
  }
  return ObjectsofTutorial[std::size_t(index)].get();
}
