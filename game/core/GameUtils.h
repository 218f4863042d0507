#pragma once
// Small stat operations for buttons and scene events, acting on the game manager's wallet and its
// player's horse. Each ends by refreshing the stats bar when the scene has one.

#include "engine/scene/Component.h"

namespace Game {

class GameUtils : public engine::Component {
 public:
  void AddCoins(int amount);
  void AddGems(int amount);
  void AddXP(int xp);
  void AddHealth(int health);
  void AddLove(int love);
  void AddEnergy(int energy);
  void InjuredPlayer();
  void UpdateStats();
};

}  // namespace Game
