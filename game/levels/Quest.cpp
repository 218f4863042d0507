/*
 * Counts progress toward quests, reads quest trees from content and converts quest kinds to and
 * from their names. In a tree, QuestProgressed gives the amount to the current quest's
 * AddProgress, then runs the progress callback and, for the report that finishes the quest, the
 * completion callback.
 */
#include "game/levels/Quest.h"

#include <algorithm>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "game/core/RewardData.h"

namespace BRIXTOOLS::QuestSystem {

const char* QuestTypeName(QuestType type) {
  switch (type) {
    case QuestType::Default: return "default";
    case QuestType::PerfectStart: return "perfectStart";
    case QuestType::GoodStart: return "goodStart";
    case QuestType::PassRivals: return "passRivals";
    case QuestType::Checkpoints: return "checkpoints";
    case QuestType::Sprints: return "sprints";
    case QuestType::TopThree: return "topThree";
    case QuestType::Win: return "win";
  }
  return "?";
}

bool ParseQuestType(const std::string& name, QuestType& out) {
  // Win must stay the last kind and the values must have no gaps, or a kind would not be found. On
  // failure out is left untouched.
  for (int i = 0; i <= int(QuestType::Win); ++i)
    if (name == QuestTypeName(QuestType(i))) {
      out = QuestType(i);
      return true;
    }
  return false;
}

bool Quest::AddProgress(int quantity) {
  // At 4 of 5, a report of 3 gives 5 and one of -6 gives 0. The inner max keeps the clamp's bounds
  // in order if the requirement is negative.
  currentQuantity = std::clamp(Game::AddAmounts(currentQuantity, quantity), 0, std::max(requiredQuantity, 0));
  // Completion survives lost progress: 5 of 5 less 2 shows 3 but stays completed, and climbing
  // back to 5 returns false. A requirement of 0 is met by the first report, whatever its amount.
  if (hasCompleted || currentQuantity < requiredQuantity) return false;
  hasCompleted = true;
  return true;
}

Quest* QuestsTreeDataSO::currentQuest() {
  if (curentQuestIndex < 0 || std::size_t(curentQuestIndex) >= quests.size()) {
    engine::Log::Error("{}: no quest {} (the tree holds {})", name(), curentQuestIndex, quests.size());
    return nullptr;
  }
  return &quests[std::size_t(curentQuestIndex)];
}

void QuestsTreeDataSO::QuestProgressed(int quantity) {
  Quest* quest = currentQuest();
  if (!quest) return;
  bool wasDone = quest->hasCompleted;
  bool completed = quest->AddProgress(quantity);
  if (onCurrentQuestProgressed) onCurrentQuestProgressed(quest->currentQuantity);
  if (wasDone || !completed) return;
  if (onCurrentQuestCompleted) onCurrentQuestCompleted();
}

void QuestsTreeDataSO::ResetQuestTreeStatus() {
  curentQuestIndex = 0;
  for (Quest& q : quests) q.ResetQuestProgress();
}

void QuestsTreeDataSO::Read(const engine::JsonNode& node) {
  engine::JsonNode list = node["quests"];
  quests.clear();
  for (const engine::JsonNode& q : list.Elements()) {
    Quest quest;
    // The kind is not read, so quests from content stay Default.
    quest.name = q.GetString("name");
    quest.description = q.GetString("description");
    quest.requiredQuantity = q.GetInt("requiredQuantity");
    if (quest.requiredQuantity < 0) q["requiredQuantity"].Fail("must not be negative");
    quests.push_back(std::move(quest));
  }
  if (quests.empty()) list.Fail("a quest tree needs at least one quest");
}

}  // namespace BRIXTOOLS::QuestSystem
