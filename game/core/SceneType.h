#pragma once
// The game's scenes; each value is the scene's build index.

#include <optional>
#include <string>

enum class SceneType {
  MainMenu = 0,
  Feed = 1,
  Treat = 2,
  Grooming = 3,
  PadockCleanUp = 4,
  MockOut = 5,
  Gameplay = 6,
};

inline constexpr int kSceneCount = 7;

const char* SceneName(SceneType type);

// For the scene loaders: the active scene's build index (-1 without one), and the checks that a
// requested scene exists, each logging one error naming the loader when it does not.
int ActiveSceneIndex();
bool SceneExists(int buildIndex, const char* loader);
std::optional<int> SceneIndexOfName(const std::string& name, const char* loader);  // the scene's registered name, e.g. "Gameplay"
