#include "game/tutorial/tutorialPanelController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialManager.h"

void tutorialPanelController::OnCreated() { instance = this; }

void tutorialPanelController::OnStarted() {
  count = 0;
  // Entry 9 is the race's movement step; the care scenes' shorter lists have none to hide.
  if (TutorialManager::tutorialcountOthergame == 0 && ObjectsofTutorial.size() > 9)
    if (engine::SceneObject* o = Entry(9)) o->SetActive(false);
}

namespace {
bool MainTutorialPending() { return TutorialManager::tutorialcountOthergame == 0; }

void SwitchImage(engine::SceneObject& o, bool on) {
  if (auto* image = o.GetComponent<engine::Image>()) image->SetEnabled(on);
}
}  // namespace

void tutorialPanelController::PnlShow(int index) {
  if (!MainTutorialPending()) return;
  if (engine::SceneObject* o = Entry(index)) o->SetActive(true);
}

void tutorialPanelController::PnlDisable(int index) {
  if (!MainTutorialPending()) return;
  engine::SceneObject* o = Entry(index);
  if (!o) return;
  o->SetActive(false);
  SwitchImage(*o, false);
  if (o->childCount() > 0) SwitchImage(o->child(0), false);
}

void tutorialPanelController::PnlparentShow(int index) {
  if (!MainTutorialPending()) return;
  if (engine::SceneObject* o = Entry(index))
    if (engine::SceneObject* parent = o->parent()) parent->SetActive(true);
}

void tutorialPanelController::Pnlparentdisable(int index) {
  if (!MainTutorialPending()) return;
  if (engine::SceneObject* o = Entry(index))
    if (engine::SceneObject* parent = o->parent()) parent->SetActive(false);
}

void tutorialPanelController::EnablenewImgs() {
  auto& store = engine::PreferenceStore::Current();
  for (const char* key : {"Feed", "Treat", "paddock", "groom", "mockout"}) store.SetInt(key, 0);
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
