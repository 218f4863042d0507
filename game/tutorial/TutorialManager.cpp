/*
 * Keeps static copies of the tutorial flags and visit marks held in the preference store, and uses
 * them to decide which step panels and badges the menu shows. OnCreated loads the flags before
 * OnStarted tests them, and the step operations change nothing once MainTutorialFinished is true.
 * Badge operations ignore that state.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/packages/analytics/Analytics.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"

namespace {

// An empty reference is skipped, so callers can pass list entries unchecked.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* p = o.get()) p->SetActive(on);
}

}  // namespace

void TutorialManager::LoadTutorialFlags() {
  auto& store = engine::PreferenceStore::Current();
  tutorialcountOthergame = store.GetInt("Tutorial", 0);
  tutorialcountMinigame1feed = store.GetInt("Tutorial1", 0);
  tutorialcountMinigame2treat = store.GetInt("Tutorial2", 0);
  tutorialcountMinigame3paddock = store.GetInt("Tutorial3", 0);
  tutorialcountMinigame4mockout = store.GetInt("Tutorial4", 0);
  tutorialcountMinigame5groom = store.GetInt("Tutorial5", 0);
}

void TutorialManager::LoadVisitMarks() {
  auto& store = engine::PreferenceStore::Current();
  Gamecountfeed = store.GetInt("Feed", 0);
  Gamecounttreat = store.GetInt("Treat", 0);
  Gamecountpaddock = store.GetInt("paddock", 0);
  Gamecountgroom = store.GetInt("groom", 0);
  Gamecountmockout = store.GetInt("mockout", 0);
}

// With three steps, 0 to 2 give a pointer while -1 and 3 give null. The pointer leads into
// panelinfo, so it must not be kept across a change to that list.
const PanelInfo* TutorialManager::Step(int index) const {
  if (index < 0 || index >= int(panelinfo.size())) return nullptr;
  return &panelinfo[std::size_t(index)];
}

void TutorialManager::PanelShow(int index) {
  const PanelInfo* step = Step(index);
  // A step without a panel stops here, so its Objdisable list is left alone too.
  if (!step || !step->Panel || MainTutorialFinished()) return;
  step->Panel->SetActive(true);
  ObjDisable(index);
}

void TutorialManager::PanelShow(engine::SceneObject* Pnl) {
  if (Pnl && !MainTutorialFinished()) Pnl->SetActive(true);
}

void TutorialManager::PanelDisable(int index) {
  const PanelInfo* step = Step(index);
  if (!step || !step->Panel || MainTutorialFinished()) return;
  step->Panel->SetActive(false);
}

void TutorialManager::PanelDisable(engine::SceneObject* pnl) {
  if (pnl && !MainTutorialFinished()) pnl->SetActive(false);
}

void TutorialManager::ObjEnable(int index) {
  const PanelInfo* step = Step(index);
  if (!step || MainTutorialFinished()) return;
  for (const auto& o : step->ObjEnable) SetActive(o, true);
}

void TutorialManager::ObjDisable(int index) {
  const PanelInfo* step = Step(index);
  if (!step || MainTutorialFinished()) return;
  for (const auto& o : step->Objdisable) SetActive(o, false);
}

// Changes only the store. The Gamecount members keep their values until LoadVisitMarks runs again.
void TutorialManager::ClearVisitMarks() {
  auto& store = engine::PreferenceStore::Current();
  for (const char* key : {"Feed", "Treat", "paddock", "groom", "mockout"}) store.SetInt(key, 0);
}

void TutorialManager::NewImgEnable() {
  for (const auto& badge : imgnew.newimg) SetActive(badge, true);
  ClearVisitMarks();
}

void TutorialManager::NewImgDisable() {
  for (const auto& badge : imgnew.newimg) SetActive(badge, false);
}

// The member makes the step operations stop at once; the stored value makes the next
// LoadTutorialFlags agree with it.
void TutorialManager::TutorialFinished() {
  tutorialcountOthergame = 1;
  auto& store = engine::PreferenceStore::Current();
  store.SetInt("Tutorial", 1);
  store.CommitDurably();
}

void TutorialManager::OnCreated() {
  instance = this;
  engine::analytics::Analytics::Initialize();  // the game's analytics start with the menu
  SetActive(Env, true);
  LoadTutorialFlags();
  engine::analytics::Analytics::Initialize();
}

void TutorialManager::OnStarted() {
  LoadVisitMarks();
  if (!MainTutorialFinished()) {
    PanelShow(0);
    ObjDisable(0);
  }
  // NewImgEnable also reaches badges past the fifth, which the loop below does not.
  if (Gamecountfeed == 0 && Gamecounttreat == 0 && Gamecountpaddock == 0 && Gamecountgroom == 0 &&
      Gamecountmockout == 0)
    NewImgEnable();
  // Badge 3 is mucking out and badge 4 grooming: the reverse of the keys' order.
  const std::int32_t marks[5] = {Gamecountfeed, Gamecounttreat, Gamecountpaddock, Gamecountmockout, Gamecountgroom};
  // The limit of 5 keeps i inside marks, and the size test allows a shorter list. With only Feed
  // and groom at 1, badges 0 and 4 go off and 1 to 3 stay on.
  for (std::size_t i = 0; i < imgnew.newimg.size() && i < 5; ++i) SetActive(imgnew.newimg[i], marks[i] == 0);
}

void TutorialManager::OnDestroyed() {
  // Another manager may have taken over instance in its own OnCreated, and that reference must
  // survive this one's end.
  if (instance.get() == this) instance = nullptr;
}
