/*
 * Puts a timer between the object's enabling or disabling and the request; the manager is looked
 * up when the timer fires, and without one nothing happens.
 */
#include "game/ads/InterstitialAd.h"

#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

namespace Game::Ads {

void InterstitialAd::OnEnabled() {
  if (showOnEnable) InvokeLater("Show", displayDelay, [this] { Show(); });
}

void InterstitialAd::OnDisabled() {
  if (displayOnDisable) InvokeLater("Show", displayDelay, [this] { Show(); });
}

void InterstitialAd::Show() {
  if (AdManager* manager = QuietInstance<AdManager>()) manager->ShowInterstitial();
}

}  // namespace Game::Ads
