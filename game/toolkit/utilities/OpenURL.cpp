/*
 * Passes the link to the running application's opener and returns its answer; without an
 * application it logs a warning and returns false.
 */
#include "game/toolkit/utilities/OpenURL.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

bool OpenURL::Open(const std::string& url) {
  engine::Application* app = engine::Application::Current();
  if (!app) {
    engine::Log::Warning("Not opening the link '{}': the game is not running", url);
    return false;
  }
  return app->links().Open(url);
}
