#include "scenes/gameplay/RaceWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

float ClosestGap(const std::vector<const engine::AnimalController*>& bodies, float below) {
  struct Body {
    float along, across;  // on the field's longer axis and the other one
    float reach;          // no point of the body is farther than this from its position
    std::size_t index;
  };
  std::vector<Body> field;
  field.reserve(bodies.size());
  float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY}, farthest = 0.0f, widest = -INFINITY;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    engine::Vec3 at = bodies[i]->sceneObject().position();
    // A body off in no-man's-land measures no gap to anyone: leaving it out changes no minimum.
    if (!std::isfinite(at.x) || !std::isfinite(at.z)) continue;
    float length = bodies[i]->bodyLength, width = bodies[i]->bodyWidth;
    float reach = std::max(0.0f, length - width) * 0.5f + width * 0.5f;
    field.push_back({0.0f, 0.0f, reach, i});
    lo[0] = std::min(lo[0], at.x), hi[0] = std::max(hi[0], at.x);
    lo[1] = std::min(lo[1], at.z), hi[1] = std::max(hi[1], at.z);
    farthest = std::max({farthest, std::abs(at.x), std::abs(at.z)});
    widest = std::max(widest, reach);
  }
  bool alongX = hi[0] - lo[0] >= hi[1] - lo[1];
  for (Body& b : field) {
    engine::Vec3 at = bodies[b.index]->sceneObject().position();
    b.along = alongX ? at.x : at.z;
    b.across = alongX ? at.z : at.x;
  }
  std::sort(field.begin(), field.end(), [](const Body& a, const Body& b) {
    return a.along < b.along || (a.along == b.along && a.index < b.index);
  });
  // Two bodies farther apart along either axis than their reaches and the best gap so far cannot
  // beat it; the slack covers the rounding of a measured gap.
  float slack = 0.05f + 1e-4f * farthest;
  // A running minimum keeps the first of equal values (0 and -0 among them): the pair first in
  // list order wins a tie, and `below` wins before every pair.
  float best = below;
  std::uint64_t bestKey = 0;
  std::uint64_t n = bodies.size();
  for (std::size_t s = 0; s < field.size(); ++s)
    for (std::size_t t = s + 1; t < field.size(); ++t) {
      if (field[t].along - field[s].along > field[s].reach + widest + best + slack) break;
      if (std::abs(field[t].across - field[s].across) > field[s].reach + field[t].reach + best + slack) continue;
      std::size_t i = std::min(field[s].index, field[t].index), k = std::max(field[s].index, field[t].index);
      float gap = bodies[i]->Clearance(*bodies[k]);
      std::uint64_t key = 1 + i * n + k;
      if (gap < best || (gap == best && key < bestKey)) {
        best = gap;
        bestKey = key;
      }
    }
  return best;
}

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
  if (const Track* me = Find(raceManager->playerHorse()))
    for (Track& t : tracks_) t.aheadOfPlayer = t.progress > me->progress;
}

void RaceWatch::WatchCamera() {
  // Each frame shows the camera where the last frame's late pass left it.
  if (camera && camera->activeInHierarchy() && models::SolidAt(camera->position(), cameraMargin)) ++cameraInside_;
}

void RaceWatch::WatchBodies() {
  Game::PlayerHorse* player = raceManager->playerHorse();
  if (player && player->hasFinishedRace) return;
  bodies_.clear();
  for (auto& h : raceManager->horses) {
    const engine::AnimalController* a = h ? h->animal.get() : nullptr;
    // Held at the gate: not on the course yet. Finished horses run on and stay solid.
    if (a && a->isActiveAndEnabled() && a->bodyLength > 0.0f) bodies_.push_back(a);
  }
  closest_ = ClosestGap(bodies_, closest_);
}

void RaceWatch::OnFrame() {
  if (!watching) return;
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
  int place = PlayerPlace();
  if (place == 0 || raceTime_ < settleSeconds) return;
  if (lastPlace_ != 0 && place != lastPlace_) ++placeChanges_;
  lastPlace_ = place;
}

int RaceWatch::PlayerPlace() {
  // The place the track shows, not the rank: the rank measures the way to the next checkpoint
  // from its middle, so a horse on the inside of another ranks behind it just before the
  // checkpoint and ahead just after, which no one watching would call a pass.
  const Track* me = Find(raceManager->playerHorse());
  if (!me) return 0;
  int place = 1;
  for (Track& t : tracks_) {
    if (&t == me) continue;
    float lead = t.progress - me->progress;
    if (lead > passMargin) t.aheadOfPlayer = true;
    else if (lead < -passMargin) t.aheadOfPlayer = false;
    place += t.aheadOfPlayer ? 1 : 0;
  }
  return place;
}

}  // namespace scenes
