#pragma once
// The loader the menus use. A load shows one of the loading screens for a fixed stretch of real
// time (consistentLoadingTime) while the next scene loads in the background with its activation
// held back; the percentage of that stretch goes to onLoading (a whole number) and onLoadingString
// (the same as text). The clock stands still while a full-screen advert covers the screen. The
// big banner shows around the load, and any scene but the main menu and the feeding scene is
// preceded by an interstitial. The same loading can also run without a scene change, switching
// two sets of objects behind the screen (a fake load).
//
// It lives for the whole run; a request while a load runs is dropped.

#include <string>
#include <vector>

#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "game/core/SceneType.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
}

class StuntSceneManager : public BRIXTOOLS::Core::Singleton<StuntSceneManager> {
 public:
  using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

  bool isFakeLoading = false;
  engine::LoadMode loadSceneMode = engine::LoadMode::Single;
  SceneType sceneToLoad = SceneType::MainMenu;
  std::vector<SceneType> unloadableScenes;
  ObjectList objsToLoad;
  ObjectList objsToDeLoad;
  ObjectList loadingScreens;
  float consistentLoadingTime = 5.0f;
  VoidEvent onLoadingStart;
  FloatEvent onLoading;
  StringEvent onLoadingString;
  VoidEvent onLoadingFinished;
  float loadingTime = 0.0f;
  int currentLoadingIndex = 0;

  bool IsLoading() const { return isLoading_; }
  void SetIsLoading(bool loading) { isLoading_ = loading; }

  int GetCurrentSceneIndex() const;
  void LoadScene();
  void LoadScene(int sceneBuildIndex);
  void LoadScene(const std::string& sceneName);
  virtual void ShowLoadingScreen(bool active);
  // Readies a whole-scene load of `scene` behind loading screen `screen` and puts that screen up;
  // the load itself starts once the screen is up (or at once, when the caller starts it).
  void ShowLoadingScreenFor(SceneType scene, int screen = 0);
  void SetObjsToLoad(ObjectList list) { objsToLoad = std::move(list); }
  void SetObjsToDeload(ObjectList list) { objsToDeLoad = std::move(list); }
  void LoadObjects();

  // The percentage shown for a time into the loading stretch: whole, halves to even, 0..100.
  static int Percent(float loadingTime, float consistentLoadingTime);

  void OnFrame() override;  // the loading clock

 protected:
  virtual engine::Routine LoadSceneRoutine(int sceneBuildIndex);
  virtual engine::Routine LoadObjectsRoutine();

 private:
  engine::SceneObject* Screen() const;  // the current loading screen, if the index names one
  bool isLoading_ = false;
};
