/*
 * Runs the current quest of a list and raises events as it starts, progresses and completes.
 * Creation resets the list and enters quest 0; QuestProgressor then feeds amounts to
 * CurrentQuestProgressed, and a listener to the completion events is expected to call
 * MoveToNextQuest. MoveToQuest does the switch itself, for the first quest as for later ones.
 */
#include "game/levels/PrisonQuestManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

using BRIXTOOLS::QuestSystem::QuestType;

PrisonQuest* PrisonQuestManager::currentQuest() {
  if (curentQuestIndex < 0 || std::size_t(curentQuestIndex) >= quests.size()) return nullptr;
  return &quests[std::size_t(curentQuestIndex)];
}

void PrisonQuestManager::ResetQuestTreeStatus() {
  curentQuestIndex = 0;
  for (PrisonQuest& q : quests) q.ResetQuestProgress();
  if (quests.empty()) {
    engine::Log::Error("PrisonQuestManager on {}: no quests", sceneObject().name());
    return;
  }
  MoveToQuest(0);
}

void PrisonQuestManager::CurrentQuestProgressed(int quantity, QuestType questType) {
  PrisonQuest* quest = currentQuest();
  if (!quest || quest->questType != questType) return;
  bool wasDone = quest->hasCompleted;
  bool completed = quest->AddProgress(quantity);
  // Raised for every report of the right kind, even when the amount stays the same, as when a
  // quest at 5 of 5 gets 1 more.
  onCurrentQuestProgressed.Invoke(quest->currentQuantity);
  if (wasDone || !completed) return;
  quest->onQuestCompleted.Invoke();
  onCurrentQuestCompleted.Invoke();
}

void PrisonQuestManager::MoveToNextQuest() {
  // On the last quest the index stays put, so another call raises onQuestsCompleted again.
  if (std::size_t(curentQuestIndex + 1) < quests.size())
    MoveToQuest(curentQuestIndex + 1);
  else
    onQuestsCompleted.Invoke();
}

void PrisonQuestManager::MoveToQuest(int index) {
  if (index < 0 || std::size_t(index) >= quests.size()) {
    engine::Log::Error("PrisonQuestManager on {}: no quest {} (the list holds {})", sceneObject().name(), index,
                       quests.size());
    return;
  }
  // Progress is not cleared here: going back to a finished quest finds it still completed, and it
  // will not complete again before a reset.
  curentQuestIndex = index;
  // All objects go off before one goes on, so quests may share an object.
  for (PrisonQuest& q : quests)
    if (q.questGameObj) q.questGameObj->SetActive(false);
  PrisonQuest& quest = quests[std::size_t(index)];
  if (quest.questGameObj) quest.questGameObj->SetActive(true);
  quest.onQuestStart.Invoke();
  onCurrentQuestStart.Invoke();
}

void QuestProgressor::QuestProgressed(int quantity) {
  // A list that is switched off counts nothing, like one the world's search does not find.
  PrisonQuestManager* list = manager ? manager.get() : engine::FindFirst<PrisonQuestManager>();
  if (list && (!manager || list->isActiveAndEnabled())) list->CurrentQuestProgressed(quantity, questType);
}

std::string QuestProgressDisplay::ProgressText(const BRIXTOOLS::QuestSystem::Quest& quest) {
  return fmt::format("{0} / {1}", quest.currentQuantity, quest.requiredQuantity);
}

void QuestProgressDisplay::HandleQuestProressed(const BRIXTOOLS::QuestSystem::Quest& quest) {
  if (progressText) progressText->SetText(ProgressText(quest));
}
