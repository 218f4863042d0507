#include "scenes/gameplay/TargetPacer.h"

#include <algorithm>
#include <limits>

#include "engine/packages/paths/WaypointFollower.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/CourseSO.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace scenes {

float TargetPacer::LeadOverField() const {
  if (!course || !mover || !raceManager) return 0.0f;
  float carrier = course->Project(mover->sceneObject().position()).x;
  float lead = std::numeric_limits<float>::infinity();
  Game::PlayerHorse* player = raceManager->playerHorse();
  bool playerChases = player && player->hasFinishedRace;
  for (auto& h : raceManager->horses) {
    if (!h || !h->sceneObject().activeInHierarchy()) continue;
    if ((h.get() == player) != playerChases) continue;
    float along = course->Project(h->sceneObject().position()).x;
    lead = std::min(lead, course->AlongDelta(carrier, along));
  }
  return lead == std::numeric_limits<float>::infinity() ? course->targetLead : lead;
}

void TargetPacer::OnFrame() {
  if (!course || !mover) return;
  float missing = course->targetLead - LeadOverField();
  mover->speed = std::clamp(course->targetSpeed + gain * missing, 0.0f, course->targetMaxSpeed);
}

}  // namespace scenes
