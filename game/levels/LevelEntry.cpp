/*
 * Compares and subtracts a level's three entry costs; PayEntry makes no check of its own, so
 * CanPayEntry has to be asked first.
 */
#include "game/levels/LevelEntry.h"

#include "game/levels/LevelData.h"
#include "game/racing/RacerDataSO.h"

namespace Game {

using BRIXTOOLS::LevelManagement::LevelData;

bool CanPayEntry(const RacerDataSO& horse, const LevelData& level) {
  // Having exactly the cost is enough: 10 energy meets a cost of 10.
  return horse.health() >= level.healthCost && horse.love() >= level.loveCost && horse.energy() >= level.energyCost;
}

void PayEntry(RacerDataSO& horse, const LevelData& level) {
  horse.SetHealth(horse.health() - level.healthCost);
  horse.SetLove(horse.love() - level.loveCost);
  horse.SetEnergy(horse.energy() - level.energyCost);
}

}  // namespace Game
