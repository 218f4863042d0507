#pragma once
// One starting stall. A horse put in it stands on the ground under the stall.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game {

class Horse;

class Barrier : public engine::Component {
 public:
  bool isOccupied() const { return isOccupied_; }
  Horse* occupier() const { return occupier_.get(); }

  void Occupy(Horse* horse);

 private:
  bool isOccupied_ = false;
  engine::Ref<Horse> occupier_;
};

}  // namespace Game
