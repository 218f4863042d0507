/*
 * Passes each switch on to the scene's GameplayCore, and does nothing when QuietInstance finds
 * none.
 */
#include "game/levels/LevelCore.h"

#include "game/core/QuietInstance.h"
#include "game/racing/GameplayCore.h"

void LevelCore::PauseGame(bool active) {
  if (auto* core = Game::QuietInstance<Game::GameplayCore>()) core->PauseGame(active);
}

void LevelCore::EnableControls(bool active) {
  if (auto* core = Game::QuietInstance<Game::GameplayCore>()) core->EnableControls(active);
}
