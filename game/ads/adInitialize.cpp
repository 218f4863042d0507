#include "game/ads/adInitialize.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"

void adInitialize::OnCreated() {
  engine::Time::SetTimeScale(1.0f);
  if (!initializeOnce) return;
  initializeOnce = false;
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->initAdmobBanner(BannerId);
    ads->initAdmobBanner1(BigBannerId);
    ads->initAdmobInterstitial(InterstitialId);
    ads->InitPlacementadd(placementid);
  }
  // A desktop does not lock or dim on its own while a game window is in front, so there is no
  // screen sleep time-out to switch off here.
}

void adInitialize::ShowNextLevel() {
  engine::World& world = engine::World::Current();
  if (engine::Scene* active = world.scenes().activeScene()) world.scenes().Load(active->buildIndex() + 1);
}

void adInitialize::ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitail();
}

void adInitialize::hideInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideAdmobInterstitial();
}

void adInitialize::requestAdmobRewarded() {
  if (AdsManager* ads = AdsManager::Instance()) ads->RequestRewardBasedVideo(admobRewardedVideo);
}

void adInitialize::showPlacementAD() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowPlacementADS();
}
