#include "game/toolkit/utilities/ExitGame.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/BrixPlayerPrefs.h"

namespace BRIXTOOLS::Utils::MiniComponents {

void ExitGame::Exit() {
  engine::Application* app = engine::Application::Current();
  if (!app) return;
  // On the disk before the loop ends: whatever happens in the shutdown, the progress is kept.
  if (app->store().IsOpen()) BRIXTOOLS::DataManagement::BrixPlayerPrefs::Save();
  engine::Log::Info("Quitting: the player asked to");
  app->RequestQuit();
}

}  // namespace BRIXTOOLS::Utils::MiniComponents
