#pragma once
// A level's entry: the health, love and energy the player's horse pays to race it. The level list's
// entry panel and the race scene's Restart and Next level all charge it through these two.

namespace BRIXTOOLS::LevelManagement {
class LevelData;
}
namespace Game {

class RacerDataSO;

// Whether the horse has at least each of the level's costs, tested health, love, energy.
bool CanPayEntry(const RacerDataSO& horse, const BRIXTOOLS::LevelManagement::LevelData& level);
// Takes the costs from the horse through the record's setters (which save it).
void PayEntry(RacerDataSO& horse, const BRIXTOOLS::LevelManagement::LevelData& level);

}  // namespace Game
