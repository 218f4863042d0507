#pragma once
// The paddock's scripted player: it clicks the nearest chore still open, one after another.

#include "engine/scene/Ref.h"
#include "scenes/care/CarePlayer.h"

namespace scenes::paddock {

class Pickups;

class PaddockPlayer : public care::CarePlayer {
 public:
  engine::Ref<Pickups> pickups;
  float pause = 0.35f;  // real seconds between clicks, a brisk person's pace

 protected:
  void Play() override;

 private:
  float wait_ = 0.0f;
};

}  // namespace scenes::paddock
