/*
 * Turns race events and frame-to-frame changes in the player's horse into amounts, which Report
 * hands to the progressors of the matching type. The quest manager's callbacks, bound in Connect,
 * redraw the objective line through Refresh and move on from a completed objective. ClosePhase
 * moves past an objective that is still incomplete when its phase ends. OnGateOpened and
 * OnRaceFinished mark the start and end of the frames in which OnFrame compares the horse with its
 * last seen state.
 */
#include "scenes/gameplay/RaceObjectives.h"

#include <fmt/format.h>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelRace.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace scenes {

using BRIXTOOLS::QuestSystem::QuestType;

void RaceObjectives::Connect(PrisonQuestManager& manager) {
  quests = manager;
  engine::Ref<RaceObjectives> self(this);
  manager.onCurrentQuestStart.Add(self, [self] { self->Refresh(); });
  manager.onCurrentQuestProgressed.Add(self, [self](int) { self->Refresh(); });
  // A completed objective gives way to the next one at once.
  manager.onCurrentQuestCompleted.Add(self, [self] {
    if (self->quests) self->quests->MoveToNextQuest();
  });
  // The flag is set before Refresh, which reads it to choose the summary, and from then on
  // ClosePhase does nothing.
  manager.onQuestsCompleted.Add(self, [self] {
    self->allDone_ = true;
    self->Refresh();
  });
}

void RaceObjectives::Report(QuestType type, int quantity) {
  for (auto& p : progressors)
    if (p && p->questType == type) p->QuestProgressed(quantity);
}

void RaceObjectives::ClosePhase(int phase) {
  PrisonQuestManager* manager = quests.get();
  if (!manager || allDone_) return;
  PrisonQuest* current = manager->currentQuest();
  if (current && !current->hasCompleted && Game::ObjectivePhase(current->questType) == phase)
    manager->MoveToNextQuest();
}

// A perfect start counts as a good one too, so an objective of either type progresses.
void RaceObjectives::OnPerfectStart() {
  Report(QuestType::PerfectStart, 1);
  Report(QuestType::GoodStart, 1);
}

void RaceObjectives::OnGoodStart() { Report(QuestType::GoodStart, 1); }

void RaceObjectives::OnGateOpened() {
  ClosePhase(0);
  watching_ = true;
  lastPlace_ = 0;  // taken on the first running frame
}

void RaceObjectives::OnRaceFinished() {
  watching_ = false;
  // The running phase closes before the place is reported, and the result phase only after it, so
  // a result objective can still progress. Third place reports TopThree alone, first reports both,
  // and a missing player gives place 0 and reports neither.
  ClosePhase(1);
  Game::PlayerHorse* player = raceManager ? raceManager->playerHorse() : nullptr;
  int place = player ? player->position : 0;
  if (place >= 1 && place <= 3) Report(QuestType::TopThree, 1);
  if (place == 1) Report(QuestType::Win, 1);
  ClosePhase(2);
}

void RaceObjectives::OnFrame() {
  if (!watching_ || !Game::GameManager::IsPlaying() || !raceManager) return;
  Game::PlayerHorse* player = raceManager->playerHorse();
  if (!player) return;

  // Places gained count up, places lost count back down.
  if (lastPlace_ == 0) lastPlace_ = player->position;
  if (player->position != lastPlace_) {
    // Going from 5th to 3rd reports 2; dropping from 3rd to 4th reports -1.
    Report(QuestType::PassRivals, lastPlace_ - player->position);
    lastPlace_ = player->position;
  }

  Game::LapController* laps = raceManager->lapController.get();
  int perLap = laps ? laps->checkPointsCount() : 0;
  // With 8 checkpoints a lap, lap 2 at index 3 gives 8 + 3 = 11. Only a rise above the highest
  // total so far is reported, so no checkpoint counts twice.
  int passed = (player->currentLap - 1) * perLap + player->currentCheckpointIndex;
  if (passed > lastCheckpoints_) Report(QuestType::Checkpoints, passed - lastCheckpoints_);
  lastCheckpoints_ = std::max(lastCheckpoints_, passed);

  // The head start's free sprint is not the player's own.
  bool sprinting = player->animal && player->animal->isSprinting() && !raceManager->headStart();
  if (sprinting && !wasSprinting_) Report(QuestType::Sprints, 1);
  wasSprinting_ = sprinting;
}

void RaceObjectives::Refresh() {
  PrisonQuestManager* manager = quests.get();
  if (!manager) return;
  PrisonQuest* current = manager->currentQuest();
  int count = int(manager->quests.size());
  if (allDone_) {
    int done = 0;
    // Objectives skipped by ClosePhase stay incomplete, so this can end below count.
    for (const PrisonQuest& q : manager->quests) done += q.hasCompleted;
    if (title) title->SetText("OBJECTIVES");
    if (objectiveName) objectiveName->SetText(fmt::format("{} of {} done", done, count));
    if (progress && progress->progressText) progress->progressText->SetText(done == count ? "ALL!" : "");
    return;
  }
  if (!current) return;
  if (title) title->SetText(fmt::format("OBJECTIVE {} OF {}", manager->curentQuestIndex + 1, count));
  if (objectiveName) objectiveName->SetText(current->name + ": " + current->description);
  if (progress) progress->HandleQuestProressed(*current);
}

}  // namespace scenes
