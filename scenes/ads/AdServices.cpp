/*
 * Sets up adverts in three steps: find the settings, configure the shared AdNetworks object from
 * them, then build the two managers in the keep-alive scene. The networks are configured before
 * any manager is made, so the managers start with behaviours and creatives in place. When the
 * settings asset is missing the same objects are still built, but from default settings with
 * adverts disabled.
 */
#include "scenes/ads/AdServices.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettingsSO.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PlacementAds.h"
#include "game/ads/adInitialize.h"
#include "scenes/ads/AdAutoPlayer.h"
#include "scenes/ads/AdCreatives.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using Game::Ads::AdManager;
using Game::Ads::AdSettingsSO;

namespace {

void BuildAdManager(engine::World& world, const AdSettingsSO& settings, bool adsOn) {
  engine::SceneObject& root = world.scenes().keepAliveScene().CreateObject("AdManager");
  auto& manager = root.AddComponent<AdManager>();
  // Both switches must be on: the data asset's own flag and the one for this run. Either one alone
  // turns the manager off.
  manager._adsEnabled = settings.adsEnabled && adsOn;

  auto& admob = root.CreateChild("AdmobAds").AddComponent<Game::Ads::AdmobAds>();
  admob._bannerAdId = settings.mobileAds.bannerAdId;
  admob._bannerAdIdGamePlay = settings.mobileAds.bannerAdIdGamePlay;
  admob._bigBannerID = settings.mobileAds.bigBannerId;
  admob._interstitialAdId = settings.mobileAds.interstitialAdId;
  admob._rewardedAdId = settings.mobileAds.rewardedAdId;

  auto& placement = root.CreateChild("PlacementAds").AddComponent<Game::Ads::PlacementAds>();
  placement._gameID = settings.placementAds.gameId;
  placement._bannerAdId = settings.placementAds.bannerPlacement;
  placement._interstitialAdId = settings.placementAds.interstitialPlacement;
  placement._rewardedAdId = settings.placementAds.rewardedPlacement;
  placement._testMode = settings.placementAds.testMode;
  // Reset comes last, when both adapters exist as children and carry their ids, so it never runs
  // on a half-built tree.
  manager.Reset();
}

void BuildSceneAdsManager(engine::World& world, const AdSettingsSO& settings) {
  engine::SceneObject& root = world.scenes().keepAliveScene().CreateObject("AdsManager");
  root.AddComponent<engine::Canvas>().sortOrder = 25000;
  auto& ads = root.AddComponent<AdsManager>();
  engine::SceneObject& msg = ui::Panel(root, "msg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 120}, ui::colors::kSheet);
  ui::Label(msg, "Text", "No video right now - please try again in a moment.", {0.5f, 0.5f},
            {0.5f, 0.5f}, {0, 0}, {600, 100}, 26);
  ads.msg = msg;
  // The panel is complete and handed to the manager before it is hidden, so it starts out of sight
  // until something activates it.
  msg.SetActive(false);
  auto& init = root.AddComponent<adInitialize>();
  init.BannerId = settings.sceneAds.bannerId;
  init.BigBannerId = settings.sceneAds.bigBannerId;
  init.InterstitialId = settings.sceneAds.interstitialId;
  init.placementid = settings.sceneAds.placementId;
  init.admobRewardedVideo = settings.sceneAds.rewardedId;
}

}  // namespace

void AddAdServices(engine::World& world) {
  // An instance already registered, or a manager found in the world, ends the call here, before
  // the network settings are touched again.
  if (AdManager::HasInstance() || world.FindFirst<AdManager>(true)) return;
  const engine::AssetLibrary* library = engine::AssetLibrary::TryCurrent();
  const AdSettingsSO* found = library ? library->Find<AdSettingsSO>("AdSettings") : nullptr;
  // Declared outside the branch because settings may refer to it until the function returns.
  AdSettingsSO fallback;
  if (!found) {
    engine::Log::Warning("No AdSettings data asset: adverts are off");
    fallback.adsEnabled = false;
  }
  const AdSettingsSO& settings = found ? *found : fallback;
  const engine::Application* app = engine::Application::Current();
  // Adverts count as on when there is no application object to ask. The flag reaches the ad
  // manager alone; the networks and the scene ads manager are set up either way.
  bool adsOn = !(app && app->options().noAds);

  engine::ads::AdNetworks& networks = engine::ads::AdNetworks::Get();
  networks.mobileAds = settings.mobileAds.behaviour;
  networks.placementAds = settings.placementAds.behaviour;
  networks.fullScreen = settings.fullScreen;
  // The placement network's test flag is used twice: here for the networks as a whole, and again
  // on its own adapter in BuildAdManager.
  networks.testMode = settings.placementAds.testMode;
  // Without a library there is no content to draw on, so the creative source is left as it was.
  if (library) networks.creatives = MakeCreativeSource(*library);

  // Everything built up to EndBatch belongs to one batch. Keep the two calls paired: an early
  // return added between them would leave the batch open.
  world.BeginBatch();
  BuildAdManager(world, settings, adsOn);
  BuildSceneAdsManager(world, settings);
  if (app && app->options().autoplay)
    world.scenes().keepAliveScene().CreateObject("AdAutoPlayer").AddComponent<AdAutoPlayer>();
  world.EndBatch();
}

}  // namespace scenes
