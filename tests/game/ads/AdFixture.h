/*
 * Writes the network settings first and then builds the manager with its two adapters as child
 * objects in one batch, so that the components start with their settings and unit ids in place.
 * The networks object is shared, and each call overwrites its settings.
 */
#pragma once
// The ad manager with both adapters on a test scene, over local networks whose latency and fill
// a test chooses.

#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PlacementAds.h"
#include "support/TestWorld.h"

namespace ad_testing {

// Tests name just the fields they change, as in {.mobileFill = 0.0f}; designated initialisers must
// follow the order declared here.
struct Networks {
  float mobileFill = 1.0f;
  float placementFill = 1.0f;
  float latency = 0.2f;
};

inline Game::Ads::AdManager& BuildAdManager(engine::Scene& scene, bool adsEnabled = true, Networks n = {}) {
  auto& networks = engine::ads::AdNetworks::Get();
  networks.mobileAds = {n.latency, n.mobileFill};
  networks.placementAds = {n.latency, n.placementFill};
  networks.fullScreen = {3.0f, 6.0f, 2.0f};
  engine::World& world = engine::World::Current();
  world.BeginBatch();
  engine::SceneObject& root = scene.CreateObject("AdManager");
  auto& manager = root.AddComponent<Game::Ads::AdManager>();
  manager._adsEnabled = adsEnabled;
  auto& admob = root.CreateChild("AdmobAds").AddComponent<Game::Ads::AdmobAds>();
  admob._bannerAdId = "unit/banner";
  admob._bannerAdIdGamePlay = "unit/gameplay";
  admob._bigBannerID = "unit/big";
  admob._interstitialAdId = "unit/interstitial";
  admob._rewardedAdId = "unit/rewarded";
  root.CreateChild("PlacementAds").AddComponent<Game::Ads::PlacementAds>();
  // Comes after both adapters exist and before the batch ends.
  manager.Reset();
  world.EndBatch();
  return manager;
}

}  // namespace ad_testing
