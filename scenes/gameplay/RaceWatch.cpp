#include "scenes/gameplay/RaceWatch.h"

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/racing/CourseSO.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "scenes/models/SolidBoxes.h"

namespace scenes {
namespace {
constexpr float kPassedMargin = 1.5f;   // past the trigger's far face with the whole body
constexpr float kBackwardStep = 0.01f;  // units a frame of drift that still count as standing
}  // namespace

int CheckpointsReached(const Game::Horse& horse) {
  Game::LapController* lc = horse.lapController();
  int n = lc ? lc->checkPointsCount() : 0;
  bool atLine = horse.isOverTheLine();
  return (horse.currentLap - 1) * n + horse.currentCheckpointIndex + (atLine ? 1 : 0);
}

const RaceWatch::Track* RaceWatch::Find(const Game::Horse* horse) const {
  for (const Track& t : tracks_)
    if (t.horse.get() == horse) return &t;
  return nullptr;
}

int RaceWatch::CheckpointsPassed(const Track& track) const {
  if (!course) return 0;
  // The race's own laps: a horse over the line runs on into a lap nobody races.
  int laps = course->laps;
  if (Game::LapController* lc = track.horse ? track.horse->lapController() : nullptr) laps = lc->lapsCount();
  int passed = 0;
  for (int lap = 0; lap < laps; ++lap)
    for (float at : course->checkpoints)
      if (at + course->lapLength() * float(lap) + kPassedMargin < track.lastProgress) ++passed;
  return passed;
}

void RaceWatch::Begin() {
  begun_ = true;
  for (auto& h : raceManager->horses) {
    if (!h) continue;
    Track t;
    t.horse = h;
    t.lastAlong = course->Project(h->sceneObject().position()).x;
    t.progress = t.lastProgress = course->AlongDelta(t.lastAlong, 0.0f);
    tracks_.push_back(t);
  }
}

void RaceWatch::WatchCamera() {
  // Each frame shows the camera where the last frame's late pass left it.
  if (camera && camera->activeInHierarchy() && models::SolidAt(camera->position(), cameraMargin)) ++cameraInside_;
}

void RaceWatch::WatchBodies() {
  Game::PlayerHorse* player = raceManager->playerHorse();
  if (player && player->hasFinishedRace) return;
  auto& horses = raceManager->horses;
  for (std::size_t i = 0; i < horses.size(); ++i)
    for (std::size_t k = i + 1; k < horses.size(); ++k) {
      engine::AnimalController* a = horses[i] ? horses[i]->animal.get() : nullptr;
      engine::AnimalController* b = horses[k] ? horses[k]->animal.get() : nullptr;
      // Held at the gate: not on the course yet. Finished horses run on and stay solid.
      if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
      if (a->bodyLength > 0.0f && b->bodyLength > 0.0f) closest_ = std::min(closest_, a->Clearance(*b));
    }
}

void RaceWatch::OnFrame() {
  WatchCamera();
  if (!course || !raceManager || !Game::GameManager::IsPlaying()) return;
  WatchBodies();
  if (!begun_) Begin();
  float dt = engine::Time::deltaTime();
  raceTime_ += dt;
  for (Track& t : tracks_) {
    Game::Horse* h = t.horse.get();
    if (!h) continue;
    float along = course->Project(h->sceneObject().position()).x;
    float step = course->AlongDelta(along, t.lastAlong);
    t.lastAlong = along;
    t.lastProgress = t.progress;
    t.progress += step;
    if (step < -kBackwardStep) {
      t.backwardFor += dt;
      t.longestBackward = std::max(t.longestBackward, t.backwardFor);
    } else {
      t.backwardFor = 0.0f;
    }
  }
  if (Game::PlayerHorse* player = raceManager->playerHorse()) {
    if (raceTime_ >= settleSeconds && lastPlace_ != 0 && player->position != lastPlace_) ++placeChanges_;
    if (raceTime_ >= settleSeconds) lastPlace_ = player->position;
  }
}

}  // namespace scenes
