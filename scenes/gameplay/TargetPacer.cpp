#include "scenes/gameplay/TargetPacer.h"

#include <algorithm>

#include "engine/packages/paths/WaypointFollower.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/CourseSO.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace scenes {

float TargetPacer::LeadOverField() const {
  if (!course || !mover || !raceManager) return 0.0f;
  // The foremost by race progress, not by place on the lap: a straggler a lap down must not
  // look like a leader to the carrier.
  Game::PlayerHorse* player = raceManager->playerHorse();
  bool playerChases = player && player->hasFinishedRace;
  const Game::Horse* leader = nullptr;
  for (auto& h : raceManager->horses) {
    if (!h || !h->sceneObject().activeInHierarchy()) continue;
    if ((h.get() == player) != playerChases) continue;
    if (!leader || h->distanceRemaining < leader->distanceRemaining) leader = h.get();
  }
  if (!leader) return course->targetLead;
  float carrier = course->Project(mover->sceneObject().position()).x;
  return course->AlongDelta(carrier, course->Project(leader->sceneObject().position()).x);
}

void TargetPacer::OnFrame() {
  if (!course || !mover) return;
  float missing = course->targetLead - LeadOverField();
  mover->speed = std::clamp(course->targetSpeed + gain * missing, 0.0f, course->targetMaxSpeed);
}

}  // namespace scenes
