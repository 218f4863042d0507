/*
 * Turns a level record into a template that builds the level's object tree and connects it to the
 * race already standing in the scene. MakeLevelTemplate wraps Build in a callback, and
 * InstallLevelTemplates makes it the maker that LevelData uses. Build creates the course, the
 * objectives and their progress reporters, then finds the scene's race pieces and points them at
 * the new course. When the race finishes, the player's place becomes stars and the level ends.
 */
#include "scenes/gameplay/LevelTemplate.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/packages/paths/WaypointFollower.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/racing/Barrier.h"
#include "game/racing/CourseSO.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "scenes/gameplay/CourseBuilder.h"
#include "scenes/gameplay/FinishMoment.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/RaceObjectives.h"
#include "scenes/gameplay/TargetPacer.h"

namespace scenes {
namespace {

using BRIXTOOLS::LevelManagement::Level;
using BRIXTOOLS::LevelManagement::LevelData;
using engine::Ref;
using engine::SceneObject;

// Keeps the record's order, which is also the order of the rows on the result screen.
PrisonQuestManager& BuildObjectives(SceneObject& root, const LevelData& level) {
  SceneObject& holder = root.CreateChild("Objectives");
  auto& manager = holder.AddComponent<PrisonQuestManager>();
  for (const Game::LevelObjective& o : level.race.objectives) {
    PrisonQuest quest;
    quest.name = o.name;
    quest.description = o.description;
    quest.questType = o.event;
    quest.requiredQuantity = o.required;
    manager.quests.push_back(std::move(quest));
  }
  return manager;
}

// One progress reporter per kind the scene's race events feed, each reporting to the level's list.
std::vector<Ref<QuestProgressor>> BuildProgressors(SceneObject& root, PrisonQuestManager& quests) {
  // Starts at 1, so the kind with value 0 gets no reporter, and runs up to and including Win. This
  // relies on the kinds being numbered without gaps; one placed after Win would be left out. A
  // reporter is made for each kind, whether or not the level has an objective for it.
  std::vector<Ref<QuestProgressor>> out;
  SceneObject& holder = root.CreateChild("ProgressReporters");
  for (int k = 1; k <= int(BRIXTOOLS::QuestSystem::QuestType::Win); ++k) {
    auto type = BRIXTOOLS::QuestSystem::QuestType(k);
    auto& p = holder.CreateChild(BRIXTOOLS::QuestSystem::QuestTypeName(type)).AddComponent<QuestProgressor>();
    p.questType = type;
    p.manager = quests;
    out.emplace_back(&p);
  }
  return out;
}

// Needs the race manager to be in the current world already. The Level component is added first,
// so it exists even after an early return: without a course nothing else is built, and without a
// race manager the course and objectives stand but no race runs on them.
void Build(SceneObject& root, const LevelData& level) {
  auto& levelComponent = root.AddComponent<Level>();
  if (!level.race.course) {
    engine::Log::Error("Level '{}' has no course; nothing to race on", level.levelName);
    return;
  }
  const Game::CourseSO& course = *level.race.course;
  SceneObject& courseRoot = root.CreateChild("Course");
  CourseParts parts = BuildCourse(courseRoot, course, {level.race.laps, level.race.rivalPace, level.race.rivalPosition});
  PrisonQuestManager& quests = BuildObjectives(root, level);
  std::vector<Ref<QuestProgressor>> progressors = BuildProgressors(root, quests);

  // The scene's race pieces run on this course.
  engine::World& world = engine::World::Current();
  Game::RaceManager* race = world.FindFirst<Game::RaceManager>(true);
  if (!race) {
    engine::Log::Error("Level '{}': no race manager in the scene to run the race", level.levelName);
    return;
  }
  race->lapController = parts.lapController;
  // The race manager belongs to the scene, so its list may already hold stalls. Appending without
  // clearing would keep those beside this course's own.
  race->barriers.clear();
  for (Game::Barrier* stall : parts.stalls) race->barriers.emplace_back(stall);
  // The finish is a step before the last checkpoint, where the lap controller's measure ends.
  race->targetDistance = std::max(1.0f, MeasuredRaceLength(course, level.race.laps) - 1.0f);
  race->rewards = level.race.rewards;
  // From here on the pieces are optional: a scene without a pacer, race flow, finish moment or
  // objectives feed still gets a level that can be raced and finished.
  if (auto* pacer = world.FindFirst<TargetPacer>(true)) pacer->mover = parts.carrier;
  if (auto* flow = world.FindFirst<RaceFlow>(true)) flow->startGate = parts.gateModel;
  // The results wait for the finish's moment of slow motion and the camera's sweep.
  if (auto* moment = world.FindFirst<FinishMoment>(true)) levelComponent.resultDelay = moment->seconds();
  if (auto* objectives = world.FindFirst<RaceObjectives>(true)) {
    objectives->progressors = progressors;
    objectives->Connect(quests);
  }

  // The finish ends the level; its place is the level's stars.
  Ref<Level> levelRef(&levelComponent);
  // The handler runs at the finish, so it holds Refs, not the local pointers, and looks up the
  // player only then. A missing player counts as place 0, which earns no stars. The stars are set
  // before FinishLevel, so they are in place when the level ends.
  Ref<Game::RaceManager> raceRef(race);
  race->onRaceFinished.Add(levelRef, [levelRef, raceRef] {
    if (auto* manager = engine::FindFirst<PrisonLevelManager>(true)) {
      Game::PlayerHorse* player = raceRef ? raceRef->playerHorse() : nullptr;
      manager->SetStar(StarsForPlace(player ? player->position : 0));
    }
    levelRef->FinishLevel();
  });
}

}  // namespace

// Places count from 1: second gives 4 - 2 = 2, while 0 and anything past 3 fall outside the range
// and give 0.
int StarsForPlace(int place) { return place >= 1 && place <= 3 ? 4 - place : 0; }

engine::Template MakeLevelTemplate(const LevelData& level) {
  // The callback keeps this pointer and no copy, so Build reads the record as it is when the
  // template is built.
  const LevelData* data = &level;  // level records live for the whole run
  return engine::Template{fmt::format("Level {}", level.levelName), [data](SceneObject& root) { Build(root, *data); }};
}

void InstallLevelTemplates() { LevelData::templateMaker = MakeLevelTemplate; }

}  // namespace scenes
