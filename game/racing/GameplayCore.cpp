#include "game/racing/GameplayCore.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace Game {

void GameplayCore::PauseGame(bool active) {
  engine::Time::SetTimeScale(active ? 0.0f : 1.0f);
  engine::AudioListener::SetPaused(active);
  // Resuming also sets the flag, which starts the race clock if the race had not begun.
  if (GameManager* gm = GameManager::Instance()) gm->isPlaying = !active;
  EnableControls(!active);
}

void GameplayCore::EnableControls(bool active) {
  if (gameplayUI) gameplayUI->SetActive(active);
}

}  // namespace Game
