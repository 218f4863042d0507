#pragma once
// The game's scenes; each value is the scene's build index.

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

const char* SceneName(SceneType type);  // the scene's registered name, e.g. "Gameplay"
