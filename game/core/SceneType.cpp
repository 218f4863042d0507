/*
 * Answers questions about scenes for the loaders: the name of a value, the active build index, and
 * whether a requested index or name is known to the scene manager. The two checks take the
 * loader's name only for their log line, and leave it to the caller to give up the load.
 */
#include "game/core/SceneType.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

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
  // Reached by a value cast from an integer outside the list, such as 7.
  return "?";
}

int ActiveSceneIndex() {
  engine::Scene* active = engine::World::Current().scenes().activeScene();
  return active ? active->buildIndex() : -1;
}

bool SceneExists(int buildIndex, const char* loader) {
  if (engine::World::Current().scenes().Definition(buildIndex)) return true;
  engine::Log::Error("{}: no scene with build index {} to load", loader, buildIndex);
  return false;
}

std::optional<int> SceneIndexOfName(const std::string& name, const char* loader) {
  std::optional<int> index = engine::World::Current().scenes().BuildIndexOf(name);
  if (!index) engine::Log::Error("{}: no scene named '{}' to load", loader, name);
  return index;
}
