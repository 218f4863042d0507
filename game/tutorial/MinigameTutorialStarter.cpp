/*
 * Opens tutorial objects through the shared panel controller at start, unless the mini-game's flag
 * is set. onwin sets that flag and stores the key.
 */
#include "game/tutorial/MinigameTutorialStarter.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/tutorial/tutorialPanelController.h"

void MinigameTutorialStarter::OnStarted() {
  if (flag_ != 0) return;
  tutorialPanelController* panel = tutorialPanelController::instance.get();
  if (!panel) return;
  if (entries_.empty()) {
    for (auto& entry : panel->ObjectsofTutorial)
      if (engine::SceneObject* o = entry.get()) o->SetActive(true);
    return;
  }
  for (int index : entries_)
    if (engine::SceneObject* o = panel->Entry(index)) o->SetActive(true);
}

void MinigameTutorialStarter::onwin() {
  // flag_ refers to a TutorialManager static, so the win outlasts this component and its scene.
  flag_ = 1;
  engine::PreferenceStore& store = engine::PreferenceStore::Current();
  store.SetInt(key_, 1);
  store.CommitDurably();
}
