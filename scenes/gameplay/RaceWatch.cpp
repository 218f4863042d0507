#include "scenes/gameplay/RaceWatch.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/racing/CourseSO.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace scenes {
namespace {
constexpr float kPassedMargin = 1.5f;   // past the trigger's far face with the whole body
constexpr float kBackwardStep = 0.01f;  // units a frame of drift that still count as standing
}  // namespace

int CheckpointsReached(const Game::Horse& horse) {
  Game::LapController* lc = horse.lapController();
  int n = lc ? lc->checkPointsCount() : 0;
  bool atLine = horse.hasFinishedRace && !horse.enabled();
  return (horse.currentLap - 1) * n + horse.currentCheckpointIndex + (atLine ? 1 : 0);
}

const RaceWatch::Track* RaceWatch::Find(const Game::Horse* horse) const {
  for (const Track& t : tracks_)
    if (t.horse.get() == horse) return &t;
  return nullptr;
}

int RaceWatch::CheckpointsPassed(const Track& track) const {
  if (!course) return 0;
  int passed = 0;
  for (int lap = 0; lap < course->laps; ++lap)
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

void RaceWatch::OnFrame() {
  if (!course || !raceManager || !Game::GameManager::IsPlaying()) return;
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
