#pragma once
// Feeds the level's objectives from the race: the start gauge's verdict, the places the player's
// horse gains and loses, the checkpoints it passes, the sprints it starts and where it finishes,
// each through the level's progress reporter of that kind. A level's objectives run one after
// another in race order, so an objective moves on when it completes or when its part of the race
// is over (the start once the gate opens, the running once the horse finishes). It also keeps the
// race display's objective line up to date.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/Quest.h"

namespace engine {
class Text;
}
namespace Game {
class RaceManager;
}
class PrisonQuestManager;
class QuestProgressDisplay;
class QuestProgressor;

namespace scenes {

class RaceObjectives : public engine::Component {
 public:
  engine::Ref<Game::RaceManager> raceManager;
  engine::Ref<PrisonQuestManager> quests;                 // the level's, set by its template
  std::vector<engine::Ref<QuestProgressor>> progressors;  // one per kind the level counts
  engine::Ref<engine::Text> title;                        // "Objective 1 of 3"
  engine::Ref<engine::Text> objectiveName;
  engine::Ref<QuestProgressDisplay> progress;             // "1 / 2"

  // Called by the level template once the level's objectives exist: binds their callbacks.
  void Connect(PrisonQuestManager& manager);

  void OnPerfectStart();
  void OnGoodStart();
  void OnGateOpened();  // after the verdict: the start's part is over
  void OnRaceFinished();

  void OnFrame() override;

 private:
  void Report(BRIXTOOLS::QuestSystem::QuestType type, int quantity);
  void ClosePhase(int phase);
  void Refresh();

  bool watching_ = false;
  int lastPlace_ = 0;
  int lastCheckpoints_ = 0;
  bool wasSprinting_ = false;
  bool allDone_ = false;
};

}  // namespace scenes
