/*
 * Passes a scene's requests for loading screens, scene changes and object swaps to the
 * StuntSceneManager, and does nothing when there is none. The manager's screen index, target scene
 * and fake loading flag are shared state, so calls that raise a screen or load a scene first
 * select this loader's own screen. Load acts on what earlier calls left there.
 */
#include "game/levels/StuntSceneLoader.h"

#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"

namespace {
// Looked up on each call, so the loader keeps no pointer that could outlive the manager.
StuntSceneManager* Manager() { return Game::QuietInstance<StuntSceneManager>(); }
}  // namespace

void StuntSceneLoader::UseOwnLoadingScreen() {
  if (StuntSceneManager* m = Manager()) m->currentLoadingIndex = loadingIndex;
}

void StuntSceneLoader::SetFakeLoadingStatus(bool active) {
  if (StuntSceneManager* m = Manager()) m->isFakeLoading = active;
}

void StuntSceneLoader::SetLoadingIndex(int index) {
  if (StuntSceneManager* m = Manager()) m->currentLoadingIndex = index;
}

// The cast accepts any number, so the caller must pass a value that SceneType has.
void StuntSceneLoader::SetLoadSceneIndex(int index) { SetLoadSceneIndex(SceneType(index)); }

void StuntSceneLoader::SetLoadSceneIndex(SceneType sceneType) {
  UseOwnLoadingScreen();
  if (StuntSceneManager* m = Manager()) m->sceneToLoad = sceneType;
}

void StuntSceneLoader::SetObjs() {
  StuntSceneManager* m = Manager();
  if (!m) return;
  m->objsToLoad = objsToLoad;
  m->objsToDeLoad = objsToDeLoad;
}

void StuntSceneLoader::ShowLoadingScreen(bool active) {
  UseOwnLoadingScreen();
  if (StuntSceneManager* m = Manager()) m->ShowLoadingScreen(active);
}

void StuntSceneLoader::LoadObjects() {
  if (StuntSceneManager* m = Manager()) m->LoadObjects();
}

void StuntSceneLoader::LoadObjectsWithFakeLoading() {
  // The flag and the object lists are set before the screen goes up, so the manager already holds
  // them by then.
  SetFakeLoadingStatus(true);
  SetObjs();
  ShowLoadingScreen(true);
}

void StuntSceneLoader::Load() {
  UseOwnLoadingScreen();
  StuntSceneManager* m = Manager();
  if (!m) return;
  // With the flag set, objects are swapped and sceneToLoad is ignored.
  if (m->isFakeLoading) LoadObjects();
  else m->LoadScene(int(m->sceneToLoad));
}

void StuntSceneLoader::RestartScene() {
  UseOwnLoadingScreen();
  if (StuntSceneManager* m = Manager()) m->LoadScene(m->GetCurrentSceneIndex());
}

void StuntSceneLoader::LoadNextScene() {
  UseOwnLoadingScreen();
  if (StuntSceneManager* m = Manager()) m->LoadScene(m->GetCurrentSceneIndex() + 1);
}

void StuntSceneLoader::LoadMainMenu() {
  StuntSceneManager* m = Manager();
  // Has to run before LoadCareScene, which gives the manager a new target. Until then sceneToLoad
  // still names the previous one, so the advert is asked for after a race but not after, say,
  // Feed.
  if (m && m->sceneToLoad == SceneType::Gameplay)
    if (auto* ads = Game::QuietInstance<Game::Ads::AdManager>()) ads->ShowInterstitial();
  LoadCareScene(SceneType::MainMenu);
}

void StuntSceneLoader::LoadCareScene(SceneType scene) {
  if (StuntSceneManager* m = Manager()) m->ShowLoadingScreenFor(scene, loadingIndex);
}

void StuntSceneLoader::LoadFeed() { LoadCareScene(SceneType::Feed); }
void StuntSceneLoader::LoadWash() { LoadCareScene(SceneType::Grooming); }
void StuntSceneLoader::LoadTreat() { LoadCareScene(SceneType::Treat); }
void StuntSceneLoader::LoadPadockCleaning() { LoadCareScene(SceneType::PadockCleanUp); }
void StuntSceneLoader::LoadMockOut() { LoadCareScene(SceneType::MockOut); }
