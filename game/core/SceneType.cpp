#include "game/core/SceneType.h"

const char* SceneName(SceneType type) {
  switch (type) {
    case SceneType::MainMenu: return "MainMenu";
    case SceneType::Feed: return "Feed";
    case SceneType::Treat: return "Treat";
    case SceneType::Grooming: return "Grooming";
    case SceneType::PadockCleanUp: return "PadockCleanUp";
    case SceneType::MockOut: return "MockOut";
    case SceneType::Gameplay: return "Gameplay";
  }
  return "?";
}
