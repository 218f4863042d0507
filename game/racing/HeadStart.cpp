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
  runFrom_ = value();
  filledInFrame_ = engine::Time::frameCount();
  m_fillTimeSpent += engine::Time::deltaTime();
  float v = value();
  if (m_slider) m_slider->SetValue(v);
  if (0.472f < v && v < 0.858f)
    showTaponScreen();
  else
    disabletaponscreen();
  if (v > 0.95f) Start(v, v);
}

// The tap came somewhere in the time since the needle was last drawn: in this frame's run if the
// needle has moved this frame, else in the run it is about to make.
void HeadStart::GO() {
  if (!hasStarted) return;
  if (filledInFrame_ == engine::Time::frameCount()) {
    Start(runFrom_, value());
  } else {
    float ahead = m_fillTime > 0.0f ? engine::Time::deltaTime() / m_fillTime : 0.0f;
    Start(value(), engine::Clamp01(value() + ahead));
  }
}

void HeadStart::Start(float from, float to) {
  if (!hasStarted) return;
  hasStarted = false;
  auto crosses = [&](MinMax w) { return from <= w.max && w.min <= to; };
  int result = kBad;
  // Perfect is tested first, so it wins where the windows overlap.
  if (crosses(m_perfectValue)) {
    onPerfect.Invoke();
    result = kPerfect;
  } else if (crosses(m_goodValue)) {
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
