#include "scenes/gameplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/racing/CourseSO.h"
#include "game/racing/HeadStart.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/SprintButton.h"
#include "scenes/gameplay/RaceControls.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/RunReport.h"

namespace scenes {

using engine::Input;
using engine::Key;

void AutoPlayer::Hold(Key key, bool down) { Input::SimulateKey(key, down); }

void AutoPlayer::Tap() {
  Hold(Key::Space, true);
  keyUpDue_ = true;
}

void AutoPlayer::OnFrame() {
  if (done_) return;
  if (keyUpDue_ && Input::GetKey(Key::Space)) {
    Hold(Key::Space, false);
    keyUpDue_ = false;
  }

  if (PressTutorialStep()) return;

  if (flow && flow->resultShown()) {
    if (sprinting_) Hold(Key::LeftShift, sprinting_ = false);
    resultSeconds_ += engine::Time::unscaledDeltaTime();
    if (resultSeconds_ < resultPause) return;
    if (pressed_) {
      // The press paid and the scene is loading; a popup instead means the horse cannot pay.
      if (notFitPopup && notFitPopup->activeInHierarchy()) {
        engine::Log::Info("Scripted player: the horse cannot pay the level's entry; the run ends");
        Finish();
      }
      return;
    }
    RunRecorder* recorder = RunRecorder::Find();
    if (recorder && int(recorder->races.size()) >= races) {
      Finish();
      return;
    }
    engine::Button* press = flow->levelWon() && nextButton ? nextButton.get() : restartButton.get();
    // A run that began in the menu goes back there, as a player would, to visit the stable and
    // pick the next race from the level list.
    if (recorder && recorder->viaMenu && mainMenuButton) press = mainMenuButton.get();
    if (!press) {
      Finish();
      return;
    }
    pressed_ = true;
    resultSeconds_ = 0.0f;
    press->Click();  // the next scene's player takes over
    return;
  }

  // The gauge: the key is seen from the next frame, so it taps when the next frame's value comes
  // nearest the perfect window's middle without passing the window.
  if (headStart && !tapped_ && headStart->hasStarted && strategy != "no-tap") {
    const Game::MinMax& w = headStart->m_perfectValue;
    float aim = (w.min + w.max) * 0.5f;
    float step = headStart->m_fillTime > 0.0f ? engine::Time::deltaTime() / headStart->m_fillTime : 0.0f;
    float next = headStart->value() + step;
    bool lastChance = next + step > w.max;
    if (next >= aim || (lastChance && next >= w.min - step * 0.5f)) {
      tapped_ = true;
      Tap();
    }
  }

  if (!Game::GameManager::IsPlaying()) return;
  Steer();
  Sprint();
}

void AutoPlayer::Finish() {
  done_ = true;
  if (engine::Application* app = engine::Application::Current()) app->RequestQuit();
}

bool AutoPlayer::PressTutorialStep() {
  for (auto& b : tutorialButtons) {
    if (!b || !b->sceneObject().activeInHierarchy()) continue;
    // Read it for a moment, as a person would, then press.
    tutorialSeconds_ += engine::Time::unscaledDeltaTime();
    if (tutorialSeconds_ >= tutorialPause) {
      tutorialSeconds_ = 0.0f;
      b->Click();
    }
    return true;
  }
  tutorialSeconds_ = 0.0f;
  return false;
}

void AutoPlayer::Steer() {
  if (!course || !horse || !steering) return;
  if (strategy == "hold-left" || strategy == "hold-right" || strategy == "no-steer") {
    steering->Steer(strategy == "hold-left" ? -1.0f : strategy == "hold-right" ? 1.0f : 0.0f);
    return;
  }
  engine::SceneObject& o = horse->sceneObject();
  // The steering reaches the legs on their next step, so it aims from where the horse is now.
  engine::Vec3 f = o.forward();
  f.y = 0.0f;
  if (glm::length(f) < 1e-3f) return;
  f = glm::normalize(f);
  engine::Vec3 at = o.position();
  float along = course->Project(at).x;
  engine::Vec3 aim = course->PointAt(along + lookAhead, racingLine) - at;
  aim.y = 0.0f;
  if (glm::length(aim) < 1e-3f) return;
  aim = glm::normalize(aim);
  // Positive is a turn to the right, as the steering axis counts it.
  float angle = glm::degrees(std::atan2(glm::cross(f, aim).y, glm::dot(f, aim)));
  float axis = engine::Clamp(angle / fullTurnAngle, -1.0f, 1.0f);
  steering->Steer(axis);
}

void AutoPlayer::Sprint() {
  if (!sprintButton || !raceManager || !horse) return;
  float gauge = raceManager->sprintAmount();
  bool eager = strategy == "sprint-asap" || strategy == "hold-left" || strategy == "hold-right";
  bool home = eager || horse->distanceRemaining <= homeStretch;
  bool want = sprinting_ ? gauge > 0.01f : (home ? sprintButton->sprintAvailable : gauge >= sprintFrom);
  if (raceManager->headStart()) want = false;  // the head start sprints for free
  if (want != sprinting_) {
    sprinting_ = want;
    Hold(Key::LeftShift, want);
  }
}

}  // namespace scenes
