#pragma once
// The treating scene's scripted player: it points at the first sore spot still open and holds
// the button until the spot is bandaged, then moves on to the next.

#include "engine/scene/Ref.h"
#include "scenes/care/CarePlayer.h"

namespace scenes::treat {

class TendSpots;

class TreatPlayer : public care::CarePlayer {
 public:
  engine::Ref<TendSpots> tending;

 protected:
  void Play() override;
};

}  // namespace scenes::treat
