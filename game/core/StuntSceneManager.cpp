/*
 * Runs timed loads as coroutines driven by two shared fields: OnFrame advances loadingTime while
 * the loading flag is set, and the coroutine watches that time and clears the flag when the
 * stretch is over. LoadSceneRoutine then lets the background scene activate, while
 * LoadObjectsRoutine switches object lists instead. Listeners hear the start, the percentage while
 * the clock runs, and the finish just before the screen goes down. The advert manager is looked up
 * afresh at each use, and its steps are skipped when there is none.
 */
#include "game/core/StuntSceneManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

using Game::Ads::AdManager;
using Game::Ads::BannerAdType;

namespace {

AdManager* Ads() { return Game::QuietInstance<AdManager>(); }

bool FullScreenAdShowing() {
  AdManager* ads = Ads();
  return ads && ads->isDisplayingFullScreenAd();
}

}  // namespace

int StuntSceneManager::Percent(float time, float length) {
  // Written as a negation so that a not-a-number length also counts as finished, like zero or
  // less.
  if (!(length > 0.0f)) return 100;
  double x = double(time) / double(length) * 100.0;
  double whole = std::floor(x);
  // An exact half goes to the even neighbour: 0.5 of 4 seconds is 12.5 and shows 12, while 1.5 of
  // 4 is 37.5 and shows 38.
  double rounded = x - whole > 0.5 ? whole + 1.0 : x - whole < 0.5 ? whole : (std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0);
  // The last frame usually overshoots the stretch; 5.25 of 5 seconds would be 105 without the
  // clamp.
  return int(std::clamp(rounded, 0.0, 100.0));
}

int StuntSceneManager::GetCurrentSceneIndex() const { return ActiveSceneIndex(); }

void StuntSceneManager::LoadScene() { LoadScene(int(sceneToLoad)); }

void StuntSceneManager::LoadScene(int sceneBuildIndex) {
  if (IsLoading()) return;
  if (!SceneExists(sceneBuildIndex, "StuntSceneManager")) return;
  StartRoutine(LoadSceneRoutine(sceneBuildIndex));
}

void StuntSceneManager::LoadScene(const std::string& sceneName) {
  if (std::optional<int> index = SceneIndexOfName(sceneName, "StuntSceneManager")) LoadScene(*index);
}

engine::SceneObject* StuntSceneManager::Screen() const {
  // An index outside the list, such as -1, means a load without a screen; callers test for null
  // and carry on.
  if (currentLoadingIndex < 0 || currentLoadingIndex >= int(loadingScreens.size())) return nullptr;
  return loadingScreens[std::size_t(currentLoadingIndex)].get();
}

void StuntSceneManager::ShowLoadingScreen(bool) {
  // All screens go off first, so one left up under an earlier index does not stay beside the new
  // one.
  for (auto& screen : loadingScreens)
    if (engine::SceneObject* s = screen.get()) s->SetActive(false);
  if (engine::SceneObject* s = Screen()) s->SetActive(true);
}

void StuntSceneManager::ShowLoadingScreenFor(SceneType scene, int screen) {
  isFakeLoading = false;
  loadSceneMode = engine::LoadMode::Single;
  sceneToLoad = scene;
  currentLoadingIndex = screen;
  ShowLoadingScreen(true);
}

void StuntSceneManager::LoadObjects() { StartRoutine(LoadObjectsRoutine()); }

void StuntSceneManager::OnFrame() {
  if (!IsLoading() || FullScreenAdShowing()) return;
  // Unscaled time keeps the stretch the same length whatever the time scale is.
  loadingTime += engine::Time::unscaledDeltaTime();
  int percent = Percent(loadingTime, consistentLoadingTime);
  onLoading.Invoke(float(percent));
  onLoadingString.Invoke(std::to_string(percent));
}

engine::Routine StuntSceneManager::LoadSceneRoutine(int sceneBuildIndex) {
  loadingTime = 0.0f;
  if (AdManager* ads = Ads()) ads->CustomHideBanner(BannerAdType::BigBanner);
  if (int(sceneToLoad) > int(SceneType::Feed))
    if (AdManager* ads = Ads()) ads->ShowInterstitial();

  SetIsLoading(true);
  // Lifts a pause that was in force when the load was asked for, so that frozen time and silence
  // do not carry over into the next scene.
  engine::AudioListener::SetPaused(false);
  engine::Time::SetTimeScale(1.0f);
  engine::Log::Info("adscalling");
  if (AdManager* ads = Ads()) ads->ShowBannerAd(BannerAdType::BigBanner);
  if (engine::SceneObject* s = Screen()) s->SetActive(true);
  engine::Time::SetTimeScale(1.0f);
  onLoadingStart.Invoke();

  engine::SceneManager& scenes = engine::World::Current().scenes();
  for (SceneType type : unloadableScenes)
    for (engine::Scene* loaded : scenes.loadedScenes())
      if (loaded->buildIndex() == int(type)) scenes.Unload(*loaded);

  std::shared_ptr<engine::SceneLoad> load = scenes.LoadInBackground(sceneBuildIndex, loadSceneMode);
  // Holds the loaded scene back until the stretch is over, even if loading takes only a moment.
  load->allowActivation = false;
  for (;;) {
    // Both conditions are needed: the flag falls when the stretch ends, but a slow load may finish
    // only some frames later.
    if (!IsLoading() && load->isDone()) break;
    if (loadingTime >= consistentLoadingTime) {
      if (AdManager* ads = Ads()) ads->CustomHideBanner(BannerAdType::BigBanner);
      load->allowActivation = true;
      // Stops the clock in OnFrame; loadingTime stays past the limit, so the block above simply
      // repeats until the load is done.
      SetIsLoading(false);
    }
    co_await engine::NextFrame{};
  }

  // The screen covers the new scene for another half second, counted in real time, before the
  // finish is announced.
  co_await engine::WaitRealSeconds{0.5f};
  onLoadingFinished.Invoke();
  engine::Time::SetTimeScale(1.0f);
  if (engine::SceneObject* s = Screen()) s->SetActive(false);
}

engine::Routine StuntSceneManager::LoadObjectsRoutine() {
  SetIsLoading(true);
  if (AdManager* ads = Ads()) ads->ShowBannerAd(BannerAdType::BigBanner);
  loadingTime = 0.0f;
  if (engine::SceneObject* s = Screen()) s->SetActive(true);
  onLoadingStart.Invoke();
  for (auto& o : objsToDeLoad)
    if (engine::SceneObject* obj = o.get()) obj->SetActive(false);
  // The wait comes before the test, so the screen stands for at least one frame end even with a
  // stretch of 0.
  do {
    SetIsLoading(loadingTime < consistentLoadingTime);
    co_await engine::EndOfFrame{};
  } while (IsLoading());
  if (AdManager* ads = Ads()) ads->CustomHideBanner(BannerAdType::BigBanner);
  // The new objects come on while the screen still hides the switch.
  for (auto& o : objsToLoad)
    if (engine::SceneObject* obj = o.get()) obj->SetActive(true);
  SetIsLoading(false);
  onLoadingFinished.Invoke();
  if (engine::SceneObject* s = Screen()) s->SetActive(false);
}
