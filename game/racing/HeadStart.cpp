#include "game/racing/HeadStart.h"

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/QuietInstance.h"
#include "game/racing/RaceManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/tutorialPanelController.h"

namespace Game {
namespace {

bool RaceTutorialPending() { return TutorialManager::tutorialcountOthergame == 0; }

// Tutorial object `index` of the scene's controller; null when the scene has none.
engine::SceneObject* TutorialObject(int index) {
  tutorialPanelController* controller = tutorialPanelController::instance.get();
  return controller ? controller->Entry(index) : nullptr;
}

void SetWithParent(engine::SceneObject* object, bool active) {
  if (!object) return;
  object->SetActive(active);
  if (engine::SceneObject* parent = object->parent()) parent->SetActive(active);
}

}  // namespace

float HeadStart::value() const {
  return m_fillTime > 0.0f ? engine::Clamp01(m_fillTimeSpent / m_fillTime) : 1.0f;
}

void HeadStart::OnStarted() {
  if (!RaceTutorialPending()) return;
  SetWithParent(TutorialObject(1), false);
  SetWithParent(TutorialObject(2), false);
}

void HeadStart::StartChecking() { hasStarted = true; }

void HeadStart::OnFrame() {
  if (!hasStarted) return;
  m_fillTimeSpent += engine::Time::deltaTime();
  float v = value();
  if (m_slider) m_slider->SetValue(v);
  if (0.472f < v && v < 0.858f)
    showTaponScreen();
  else
    disabletaponscreen();
  if (v > 0.95f) GO();
}

void HeadStart::GO() {
  if (!hasStarted) return;
  hasStarted = false;
  float v = value();
  int result = kBad;
  // Perfect is tested first, so it wins where the windows overlap.
  if (IsInRange(v, m_perfectValue)) {
    onPerfect.Invoke();
    result = kPerfect;
  } else if (IsInRange(v, m_goodValue)) {
    onGood.Invoke();
    result = kGood;
  } else {
    onBad.Invoke();
  }
  onGO.Invoke();
  if (RaceManager* rm = QuietInstance<RaceManager>()) rm->StartRace(result);
  // A delayed call survives the deactivation below.
  InvokeLater("startbtnshow", 1.5f, [this] { startbtnshow(); });
  sceneObject().SetActive(false);
}

void HeadStart::showTaponScreen() {
  if (!RaceTutorialPending()) return;
  if (engine::SceneObject* prompt = TutorialObject(0)) prompt->SetActive(true);
}

void HeadStart::disabletaponscreen() {
  if (!RaceTutorialPending()) return;
  if (engine::SceneObject* prompt = TutorialObject(0)) prompt->SetActive(false);
}

void HeadStart::startbtnshow() {
  if (!RaceTutorialPending()) return;
  SetWithParent(TutorialObject(1), true);
  if (tutorialPanelController* controller = tutorialPanelController::instance.get()) controller->timescalehang();
}

}  // namespace Game
