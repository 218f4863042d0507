/*
 * Turns the events that end a level into one delayed report. FinishLevel and LevelFailed both go
 * through LevelWin, which sets pending_ and starts the Result routine; that waits, fires the
 * level's own event, tells the manager and last deals with the horses.
 */
#include "game/levels/Level.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"

namespace BRIXTOOLS::LevelManagement {

void Level::StartLevel() { onLevelStart.Invoke(); }

void Level::FinishLevel() {
  Game::PlayerHorse* player = Game::GameManager::Player();
  // Position 1 alone wins; a scene without a player horse counts as a loss.
  LevelWin(player && player->position == 1);
}

void Level::LevelFailed() { LevelWin(false); }

void Level::LevelWin(bool win) {
  // The finish and a failure event may both arrive; the level ends once.
  if (pending_) return;
  pending_ = true;
  StartRoutine(Result(win));
}

engine::Routine Level::Result(bool won) {
  co_await engine::WaitRealSeconds{resultDelay};
  auto* manager = engine::FindFirst<PrisonLevelManager>(true);
  if (!manager) engine::Log::Error("Level {}: no PrisonLevelManager in the scene to report to", sceneObject().name());
  if (won) {
    onLevelFinished.Invoke();
    if (manager) manager->FinishLevel();
  } else {
    onLevelFailed.Invoke();
    if (manager) manager->LevelFailed();
  }
  // Reached after a win, a loss or a missing manager alike.
  if (auto* race = Game::QuietInstance<Game::RaceManager>()) race->SetActiveHorses(false, true);
}

}  // namespace BRIXTOOLS::LevelManagement
