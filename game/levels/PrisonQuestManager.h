#pragma once
// The race level's objectives: a fixed list of quests walked one at a time. Scene objects report
// progress through QuestProgressor; only progress of the current quest's kind counts. Completion
// is reported once; moving on to the next quest is left to whoever listens.

#include <string>
#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/Quest.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

struct PrisonQuest : BRIXTOOLS::QuestSystem::Quest {
  engine::Ref<engine::SceneObject> questGameObj;         // active only while the quest is current
  engine::Ref<engine::SceneObject> questTargetLocation;  // where the objective is; not read
  VoidEvent onQuestStart;
  VoidEvent onQuestCompleted;
};

class PrisonQuestManager : public engine::Component {
 public:
  std::vector<PrisonQuest> quests;  // at least one
  VoidEvent onCurrentQuestStart;
  IntEvent onCurrentQuestProgressed;  // the current quest's new amount
  VoidEvent onCurrentQuestCompleted;
  VoidEvent onQuestsCompleted;
  std::int32_t curentQuestIndex = 0;

  PrisonQuest* currentQuest();  // null when the list is empty

  void OnCreated() override { ResetQuestTreeStatus(); }
  void ResetQuestTreeStatus();
  void CurrentQuestProgressed(int quantity, BRIXTOOLS::QuestSystem::QuestType questType);
  void MoveToNextQuest();
  void MoveToQuest(int index);
};

// Reports progress of its kind to an objective list; bound to scene events. A level's reporters
// are given their level's list; one given none reports to the first list in the world.
class QuestProgressor : public engine::Component {
 public:
  BRIXTOOLS::QuestSystem::QuestType questType = BRIXTOOLS::QuestSystem::QuestType::Default;
  engine::Ref<PrisonQuestManager> manager;  // the list reported to; none: the world's first

  void QuestProgressed(int quantity);
};

// Shows a quest's progress as "2 / 5".
class QuestProgressDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> progressText;

  void HandleQuestProressed(const BRIXTOOLS::QuestSystem::Quest& quest);
  static std::string ProgressText(const BRIXTOOLS::QuestSystem::Quest& quest);
};
