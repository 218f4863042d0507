#pragma once
// Pay-and-report for any priced item: charges coins and gems when the wallet holds both, then
// runs onBuy; otherwise runs onFailed and charges nothing.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"

namespace Game {

class Buyable : public engine::Component {
 public:
  VoidEvent onBuy;
  VoidEvent onFailed;
  int coinsCost = 0;
  int gemsCost = 0;

  void Buy();
};

}  // namespace Game
