#pragma once
// Bindable operations that set up the menus' scene manager and start a scene change, a restart, a
// move to the next scene or an in-scene swap of object sets behind a loading screen, with one
// operation per care activity and one for the main menu. The ones that name a scene only set the
// target and raise the loading screen; Load() starts the load, and scenes bind it to the loading
// screen having been shown (LoadingScreenShown on the screens).

#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneType.h"

namespace engine {
class SceneObject;
}

class StuntSceneLoader : public engine::Component {
 public:
  int loadingIndex = 0;
  std::vector<engine::Ref<engine::SceneObject>> objsToLoad;
  std::vector<engine::Ref<engine::SceneObject>> objsToDeLoad;

  void SetFakeLoadingStatus(bool active);
  void SetLoadingIndex(int index);
  void SetLoadSceneIndex(int index);
  void SetLoadSceneIndex(SceneType sceneType);
  void SetObjs();
  void ShowLoadingScreen(bool active);
  void LoadObjects();
  void LoadObjectsWithFakeLoading();
  void Load();
  void RestartScene();
  void LoadNextScene();
  void LoadMainMenu();
  void LoadFeed();
  void LoadWash();
  void LoadTreat();
  void LoadPadockCleaning();
  void LoadMockOut();

 private:
  void LoadCareScene(SceneType scene);
  void UseOwnLoadingScreen();
};

// On a loading screen: runs onShown each time the screen is switched on, so what starts a load can
// follow the screen's showing.
class LoadingScreenShown : public engine::Component {
 public:
  VoidEvent onShown;
  void OnEnabled() override { onShown.Invoke(); }
};
