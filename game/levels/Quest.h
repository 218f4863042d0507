#pragma once
// The toolkit's quest model: a quest counts progress of one kind toward a required amount, and
// a quest tree is an ordered list of quests of which one is current. The tree never moves on by
// itself; its owner sets the current index.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BRIXTOOLS::QuestSystem {

// The kind of progress a quest counts. Default is the toolkit's own; the race levels' objectives
// add one kind per race event they count, so a report of one kind never feeds another's quest.
enum class QuestType : std::int32_t {
  Default = 0,
  PerfectStart = 1,  // the start gauge tapped in its perfect window
  GoodStart = 2,     // a good or perfect start
  PassRivals = 3,    // places gained on the field since the start (places lost take it back)
  Checkpoints = 4,   // checkpoints passed
  Sprints = 5,       // sprints started
  TopThree = 6,      // finishing first, second or third
  Win = 7,           // finishing first
};

// As written in content ("default", "perfectStart", ...); false for an unknown name.
const char* QuestTypeName(QuestType type);
bool ParseQuestType(const std::string& name, QuestType& out);

struct Quest {
  std::string name;
  std::string description;
  QuestType questType = QuestType::Default;
  std::int32_t requiredQuantity = 1;
  std::int32_t currentQuantity = 0;  // kept within 0..requiredQuantity
  bool hasCompleted = false;

  void ResetQuestProgress() {
    hasCompleted = false;
    currentQuantity = 0;
  }
  // Adds progress, clamped to 0..requiredQuantity; true when this report completed the quest
  // (a completed quest never completes again until reset).
  bool AddProgress(int quantity);
};

// {"type": "QuestsTreeDataSO", "quests": [{"name", "description", "requiredQuantity"}, ...]}
class QuestsTreeDataSO : public engine::DataAsset {
 public:
  std::vector<Quest> quests;
  std::int32_t curentQuestIndex = 0;
  std::function<void()> onCurrentQuestCompleted;   // set by code
  std::function<void(int)> onCurrentQuestProgressed;

  Quest* currentQuest();  // null when the index is outside the list
  void QuestProgressed(int quantity);  // any kind of progress counts
  void ResetQuestTreeStatus();        // no callback runs

  void Read(const engine::JsonNode& node) override;
};

// A scene's handle on a quest tree; no behaviour of its own.
class QuestSystem : public engine::Component {
 public:
  engine::Ref<QuestsTreeDataSO> quests;
};

}  // namespace BRIXTOOLS::QuestSystem
