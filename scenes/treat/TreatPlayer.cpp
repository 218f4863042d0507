/*
 * Keeps the pointer held on the first untended spot in list order that PointAtWorld accepts, and
 * releases it when there is none.
 */
#include "scenes/treat/TreatPlayer.h"

#include "engine/scene/SceneObject.h"
#include "scenes/treat/TendSpots.h"

namespace scenes::treat {

void TreatPlayer::Play() {
  if (!tending || busy()) return;
  for (const auto& spot : tending->spots)
    if (!spot.tended && spot.object && PointAtWorld(spot.object->position())) {
      HoldPointer(true);
      return;
    }
  HoldPointer(false);
}

}  // namespace scenes::treat
