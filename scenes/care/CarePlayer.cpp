/*
 * Plays a care scene by feeding simulated keys and pointer events to the input layer. OnFrame
 * first releases what the last frame pressed, then acts on the flow's state; a frame that released
 * something does nothing more. A click therefore takes two frames: down, then up.
 */
#include "scenes/care/CarePlayer.h"

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/SceneType.h"
#include "scenes/care/CareFlow.h"

namespace scenes::care {

using engine::Input;

void CarePlayer::TapKey(engine::Key key) {
  Input::SimulateKey(key, true);
  ups_.push_back(key);
}

// Not remembered in ups_, so the script that holds a key must let it go itself.
void CarePlayer::HoldKey(engine::Key key, bool down) { Input::SimulateKey(key, down); }

void CarePlayer::PointAt(engine::Vec2 screen) { Input::SimulatePointerMove(screen); }

namespace {
bool OnScreen(const engine::Camera* c, engine::Vec3 world, engine::Vec2& screen) {
  if (!c) return false;
  engine::Vec3 s = c->WorldToScreen(world);
  // A point behind the camera can still project to x and y inside the screen, so depth is tested
  // as well.
  if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x > float(engine::Screen::width()) || s.y > float(engine::Screen::height()))
    return false;
  screen = {s.x, s.y};
  return true;
}
}  // namespace

bool CarePlayer::PointAtWorld(engine::Vec3 world) {
  engine::Vec2 s;
  if (!OnScreen(camera.get(), world, s)) return false;
  PointAt(s);
  return true;
}

bool CarePlayer::ClickWorld(engine::Vec3 world) {
  engine::Vec2 s;
  if (!OnScreen(camera.get(), world, s)) return false;
  ClickAt(s);
  return true;
}

void CarePlayer::HoldPointer(bool down) { Input::SimulatePointerButton(0, down); }

void CarePlayer::Click(const engine::Button& button) {
  if (auto* rect = button.sceneObject().GetComponent<engine::ScreenRect>()) ClickAt(rect->ScreenBounds().center());
}

void CarePlayer::ClickAt(engine::Vec2 screen) {
  clickAt_ = screen;
  Input::SimulatePointerButton(0, true, clickAt_);
  clickUp_ = true;
}

void CarePlayer::OnFrame() {
  // Let go of last frame's taps and clicks first: each press is seen for one frame.
  for (engine::Key k : ups_) Input::SimulateKey(k, false);
  bool released = !ups_.empty() || clickUp_;
  ups_.clear();
  if (clickUp_) {
    Input::SimulatePointerButton(0, false, clickAt_);
    clickUp_ = false;
  }
  if (released || leaving_ || !flow) return;

  switch (flow->state()) {
    case CareFlow::State::Intro:
      waited_ += engine::Time::unscaledDeltaTime();
      if (waited_ < lookSeconds) break;
      // Back to zero, so that the finish panel gets its own full look, and a start that did not
      // take is tried again after another lookSeconds.
      waited_ = 0.0f;
      if (!flow->canPay()) {
        // Nothing to play with: back to the menu, as a person would.
        leaving_ = true;
        EndRunWhenInMenu();
        TapKey(engine::Key::Escape);
      } else if (flow->startButton) {
        Click(*flow->startButton);
      }
      break;
    case CareFlow::State::Playing: Play(); break;
    case CareFlow::State::Won:
    case CareFlow::State::Failed:
      // The mini-game may have ended while its script held the pointer down; it must be up before
      // Menu can be clicked.
      HoldPointer(false);
      waited_ += engine::Time::unscaledDeltaTime();
      // Once the wait is over, FinishUp is called on each free frame until it returns true.
      if (waited_ < lookSeconds || !FinishUp()) break;
      if (flow->menuButton) {
        leaving_ = true;
        EndRunWhenInMenu();
        Click(*flow->menuButton);
      }
      break;
  }
}

void CarePlayer::EndRunWhenInMenu() {
  engine::Application* app = engine::Application::Current();
  if (!app) return;
  // Only a run that began here ends here; a run that came from the menu goes on from there.
  const std::string& first = app->options().scene;
  int index = int(flow->scene);
  if (first != SceneName(flow->scene) && first != std::to_string(index)) return;
  // Captures the application and not this component, so the check still works once the care scene
  // has been replaced by the menu.
  app->onFrameEnd.Add([app] {
    engine::Scene* active = app->world().scenes().activeScene();
    if (active && active->buildIndex() == int(SceneType::MainMenu)) app->RequestQuit();
  });
}

}  // namespace scenes::care
