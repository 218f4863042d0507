/*
 * Shows and hides a scene's tutorial objects by number, stops the game clock for steps that wait
 * on the player, and reports the level's start and end. Lookups go through Entry, which turns a
 * bad number into null. The clock operations need both a pending tutorial and a count of 0. That
 * includes timescalego, so a stopped clock has to be restarted before Stoptimescaleonbtn or
 * CompleteTutorialOther is called.
 */
#include "game/tutorial/tutorialPanelController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/tutorial/TutorialManager.h"

namespace {

int AnalyticsLevel() { return AnalyticsEventCollector::AnalyticsLevel; }

void SetActive(engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

// Tests for 0 where MainTutorialFinished tests for 1; the two are opposites as long as the flag
// holds only those values.
bool tutorialPanelController::TutorialPending() { return TutorialManager::tutorialcountOthergame == 0; }

void tutorialPanelController::Send(int status, const std::string& text) {
  // A set callback replaces the collector, so an event goes to one of them, not both.
  if (sendProgressionEvent)
    sendProgressionEvent(status, text);
  else
    AnalyticsEventCollector::Send(engine::analytics::ProgressionStatus(status), text);
}

void tutorialPanelController::OnCreated() {
  instance = this;
  Send(1, fmt::format("GamePlayStarts:{}", AnalyticsLevel()));
}

// The size is tested before Entry(9) because a failed lookup would use up the controller's single
// warning.
void tutorialPanelController::OnStarted() {
  count = 0;
  // Entry 9 is the race's movement step; the care scenes' shorter lists have none to hide.
  if (TutorialPending() && ObjectsofTutorial.size() > 9) SetActive(Entry(9), false);
}

void tutorialPanelController::PnlShow(int index) {
  if (TutorialPending()) SetActive(Entry(index), true);
}

// PnlShow only reactivates the object, so it does not turn the pictures switched off here back on.
void tutorialPanelController::PnlDisable(int index) {
  if (!TutorialPending()) return;
  engine::SceneObject* o = Entry(index);
  if (!o) return;
  o->SetActive(false);
  if (auto* image = o->GetComponent<engine::Image>()) image->SetEnabled(false);
  if (o->childCount() > 0)
    if (auto* image = o->child(0).GetComponent<engine::Image>()) image->SetEnabled(false);
}

void tutorialPanelController::PnlparentShow(int index) {
  if (!TutorialPending()) return;
  if (engine::SceneObject* o = Entry(index)) SetActive(o->parent(), true);
}

void tutorialPanelController::Pnlparentdisable(int index) {
  if (!TutorialPending()) return;
  if (engine::SceneObject* o = Entry(index)) SetActive(o->parent(), false);
}

// Works whether or not the tutorial is pending, and touches the stored marks rather than any badge
// on screen.
void tutorialPanelController::EnablenewImgs() { TutorialManager::ClearVisitMarks(); }

void tutorialPanelController::timescalehang() {
  if (TutorialPending() && count == 0) engine::Time::SetTimeScale(0.0f);
}

void tutorialPanelController::timescalego() {
  if (TutorialPending() && count == 0) engine::Time::SetTimeScale(1.0f);
}

void tutorialPanelController::timescalehang1cambtnenable() {
  if (!TutorialPending() || count != 0) return;
  engine::SceneObject* o = Entry(2);
  SetActive(o, true);
  // Undoes an earlier Pnlparentdisable(2).
  if (o) SetActive(o->parent(), true);
  engine::Time::SetTimeScale(0.0f);
}

void tutorialPanelController::timescalehang1movementjoystickenable() {
  if (!TutorialPending()) return;
  engine::Log::Info("ara");
  if (count != 0) return;
  engine::Log::Info("idrbagya");
  SetActive(Entry(9), true);
  SetActive(Entry(3), true);
  engine::Time::SetTimeScale(0.0f);
}

// The state is tested now and again when the delay ends. With a time of 2 and a button press after
// 1 second, count is 1 when the step runs, so the clock keeps going.
void tutorialPanelController::Stoptimescalehangeffect(float time) {
  if (!TutorialPending()) return;
  InvokeLater("timescalehang1cambtnenable", time, [this] { timescalehang1cambtnenable(); });
}

void tutorialPanelController::Stoptimescale(float time) {
  if (!TutorialPending()) return;
  InvokeLater("timescalehang1movementjoystickenable", time, [this] { timescalehang1movementjoystickenable(); });
}

// Only zero or not zero matters, so further presses change nothing; OnStarted resets it.
void tutorialPanelController::Stoptimescaleonbtn() { ++count; }

// Sets the member as well as the store, so TutorialPending turns false immediately. Unlike
// TutorialManager::TutorialFinished, it does not commit the store itself.
void tutorialPanelController::CompleteTutorialOther() {
  TutorialManager::tutorialcountOthergame = 1;
  engine::PreferenceStore::Current().SetInt("Tutorial", 1);
}

void tutorialPanelController::LevelcomreportingAnalytics() { Send(2, fmt::format("LevelCompleted:{}", AnalyticsLevel())); }

void tutorialPanelController::LevelfailreportingAnalytics() { Send(3, fmt::format("LevelFailed:{}", AnalyticsLevel())); }

engine::SceneObject* tutorialPanelController::Entry(int index) const {
  // A list of five accepts 0 to 4, so 6 gives null. The negative test comes first because the cast
  // would turn -1 into a huge number.
  if (index < 0 || std::size_t(index) >= ObjectsofTutorial.size()) {
    // The start gauge asks every frame while a tutorial is pending: say it once per controller.
    if (reportedShortList_) return nullptr;
    // One flag serves all numbers: after a warning about 6, a failed lookup of 9 is silent. It is
    // mutable because this method is const.
    reportedShortList_ = true;
    engine::Log::Warning("tutorialPanelController on {}: no tutorial object {} (the list holds {})",
                         sceneObject().name(), index, ObjectsofTutorial.size());
    return nullptr;
  }
  return ObjectsofTutorial[std::size_t(index)].get();
}

// Entry does not look at the tutorial state, so the test is made here. Without a live controller
// nothing opens.
void LevelCompleteTutorial::OnStarted() {
  if (!tutorialPanelController::TutorialPending()) return;
  engine::Log::Info("ssss");
  if (auto* controller = tutorialPanelController::instance.get()) SetActive(controller->Entry(4), true);
}

void Levelfailedtutorial::OnStarted() {
  if (!tutorialPanelController::TutorialPending()) return;
  if (auto* controller = tutorialPanelController::instance.get()) SetActive(controller->Entry(6), true);
}
