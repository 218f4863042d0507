/*
 * Reads a race from content and rejects one that breaks its limits on laps, rewards or objectives.
 * ObjectivePhase serves Read twice: to refuse events that have no phase and to compare
 * neighbouring objectives. The course stays a name until Resolve fetches the asset, so Resolve has
 * to follow Read.
 */
#include "game/levels/LevelRace.h"

#include <fmt/format.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/racing/CourseSO.h"

namespace Game {
using BRIXTOOLS::QuestSystem::QuestType;

int ObjectivePhase(QuestType type) {
  switch (type) {
    case QuestType::PerfectStart:
    case QuestType::GoodStart: return 0;
    case QuestType::PassRivals:
    case QuestType::Checkpoints:
    case QuestType::Sprints: return 1;
    case QuestType::TopThree:
    case QuestType::Win: return 2;
    case QuestType::Default: break;
  }
  // Default, and any value outside the enum, ends here; Read reports it as an unknown event.
  return -1;
}

void LevelRace::Read(const engine::JsonNode& node) {
  courseName_ = node.GetString("course");
  laps = node.GetInt("laps");
  if (laps < 1 || laps > 3) node["laps"].Fail("must be 1, 2 or 3");
  rivalPace = ReadMinMax(node["rivalPace"]);
  rivalPosition = ReadMinMax(node["rivalPosition"]);

  engine::JsonNode rewardList = node["rewards"];
  rewards.clear();
  for (const engine::JsonNode& r : rewardList.Elements()) rewards.push_back(RewardData::Read(r));
  // Eight is the minimum; further rewards are accepted and kept.
  if (rewards.size() < 8) rewardList.Fail("needs a reward for each of the eight places");

  engine::JsonNode list = node["objectives"];
  objectives.clear();
  for (const engine::JsonNode& o : list.Elements()) {
    LevelObjective objective;
    objective.name = o.GetString("name");
    objective.description = o.GetString("description");
    std::string event = o.GetString("event");
    if (!BRIXTOOLS::QuestSystem::ParseQuestType(event, objective.event) || ObjectivePhase(objective.event) < 0)
      o["event"].Fail(fmt::format("unknown objective event '{}' (perfectStart, goodStart, passRivals, checkpoints, "
                                  "sprints, topThree, win)",
                                  event));
    objective.required = o.GetInt("required");
    if (objective.required < 1) o["required"].Fail("must be at least 1");
    // Phases must rise strictly, so no two objectives share one. A good start, sprints and a win
    // give 0, 1, 2 and pass; passing rivals followed by checkpoints gives 1, 1 and fails. Phases
    // may be skipped, so a win alone is enough.
    if (!objectives.empty() && ObjectivePhase(objective.event) <= ObjectivePhase(objectives.back().event))
      o["event"].Fail("objectives run in race order: a start, then one counted during the race, then a placing");
    objectives.push_back(std::move(objective));
  }
  if (objectives.empty() || objectives.size() > 3) list.Fail("a level sets one to three objectives");
}

// The path names the field for the lookup: LevelData passes "race", which makes "race.course".
void LevelRace::Resolve(const engine::AssetLibrary& lib, const std::string& fieldPath) {
  course = &lib.Get<CourseSO>(courseName_, fieldPath + ".course");
}

}  // namespace Game
