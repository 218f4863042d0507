#pragma once
// The race a level plays, as content: which course layout it runs, how many laps, how fast the
// computer horses go, the rewards by finishing place and the objectives the level sets.
//
// {"course": "Stadium", "laps": 2, "rivalPace": [min, max], "rivalPosition": [min, max],
//  "rewards": [8 rewards, 1st place first],
//  "objectives": [{"name": ..., "description": ..., "event": "perfectStart", "required": 1}, ...]}
// Objective events are quest kinds (Quest.h). A level's objectives run one after another, in
// the order a race meets them: at most one start objective (perfectStart, goodStart), then at
// most one objective counted during the race (passRivals, checkpoints, sprints), then at most
// one placing (topThree, win).

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"
#include "game/levels/Quest.h"
#include "game/racing/MinMax.h"

namespace engine {
class AssetLibrary;
class JsonNode;
}  // namespace engine

namespace Game {

class CourseSO;

struct LevelObjective {
  std::string name;
  std::string description;
  BRIXTOOLS::QuestSystem::QuestType event = BRIXTOOLS::QuestSystem::QuestType::Win;
  int required = 1;
};

// 0 for start objectives, 1 for those counted during the race, 2 for placings; -1 for Default.
int ObjectivePhase(BRIXTOOLS::QuestSystem::QuestType type);

struct LevelRace {
  engine::Ref<CourseSO> course;
  int laps = 1;
  MinMax rivalPace;      // added to a computer horse's forward speed at each pace change
  MinMax rivalPosition;  // added to its positional speed
  std::vector<RewardData> rewards;  // element 0 for 1st place
  std::vector<LevelObjective> objectives;

  void Read(const engine::JsonNode& node);
  void Resolve(const engine::AssetLibrary& lib, const std::string& fieldPath);

 private:
  std::string courseName_;
};

}  // namespace Game
