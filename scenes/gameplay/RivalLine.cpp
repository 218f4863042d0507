#include "scenes/gameplay/RivalLine.h"

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/CourseSO.h"
#include "game/racing/Horse.h"

namespace scenes {

void RivalLine::OnFrame() {
  if (!course || !horse || !target) return;
  if (!control) control = horse->sceneObject().GetComponentInChildren<engine::AINavigationControl>(true);
  if (!control) return;
  engine::SceneObject* given = control->target();
  if (!given) return;  // held at the gate: nothing to chase yet
  if (given != target.get()) {
    // A point handed out by the race: take its lane, then chase our own point in it.
    lane_ = course->Project(given->position()).y;
    control->SetTarget(target);
  }
  float along = course->Project(horse->sceneObject().position()).x;
  target->SetPosition(course->PointAt(along + lead, lane_));
}

}  // namespace scenes
