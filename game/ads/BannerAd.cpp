/*
 * Turns the object's enabling and disabling into show and hide requests for one slot, passed
 * through the ad manager to its mobile adapter. With no manager or adapter a request is dropped.
 */
#include "game/ads/BannerAd.h"

#include "game/ads/AdManager.h"
#include "game/ads/AdmobAds.h"
#include "game/core/QuietInstance.h"

namespace Game::Ads {

void BannerAd::OnEnabled() {
  Hide();
  if (showOnEnable) displayRoutine = StartRoutine(ShowAfterDelay());
}

void BannerAd::OnDisabled() {
  if (hideOnDisable) Hide();
}

engine::Routine BannerAd::ShowAfterDelay() {
  co_await engine::WaitRealSeconds{displayDelay};
  Show();
}

void BannerAd::Show() {
  AdManager* manager = QuietInstance<AdManager>();
  if (manager && manager->admobAds()) manager->admobAds()->ShowBannerAd(Type);
}

void BannerAd::Hide() {
  // A delayed show that is still waiting is cancelled first, or it would bring the banner back
  // after this hide.
  if (displayRoutine.isRunning()) StopRoutine(displayRoutine);
  displayRoutine = {};
  AdManager* manager = QuietInstance<AdManager>();
  if (manager && manager->admobAds()) manager->admobAds()->HideBanner(Type);
}

}  // namespace Game::Ads
