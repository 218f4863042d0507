/*
 * Passes show requests on to the placement service and reports the service's start and finish
 * calls back to the ad manager. Each show checks readiness first, so a request with nothing loaded
 * does nothing. The outcome arrives later through the listener methods, which depend on the
 * registration made in OnCreated and tell placements apart by id.
 */
#include "game/ads/PlacementAds.h"

#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

namespace Game::Ads {

using engine::ads::PlacementService;
using engine::ads::ShowResult;

void PlacementAds::OnCreated() {
  PlacementService::AddListener(id(), this);
  listening_ = true;
}

void PlacementAds::OnDestroyed() {
  // The flag pairs the removal with an earlier registration, so an object that never registered
  // removes nothing.
  if (listening_) PlacementService::RemoveListener(this);
  listening_ = false;
}

bool PlacementAds::adsEnabled() const {
  AdManager* manager = QuietInstance<AdManager>();
  return manager && manager->adsEnabled();
}

void PlacementAds::Initialize(bool) { PlacementService::Initialize(_gameID, _testMode); }

bool PlacementAds::IsAdPlacementReady(const std::string& placementId) const {
  return PlacementService::IsReady(placementId);
}

// Interstitials obey the ads setting; the rewarded check does not ask it, so rewarded videos stay
// available while ads are turned off.
bool PlacementAds::IsInterstitialAdReady() { return adsEnabled() && IsAdPlacementReady(_interstitialAdId); }

void PlacementAds::ShowInterstitialAd() {
  if (IsInterstitialAdReady()) PlacementService::Show(_interstitialAdId);
}

bool PlacementAds::IsRewardedAdReady() { return IsAdPlacementReady(_rewardedAdId); }

void PlacementAds::ShowRewardedAd() {
  if (IsRewardedAdReady()) PlacementService::Show(_rewardedAdId);
}

PlacementBannerPosition PlacementAds::GetBannerPosition(BannerAdPosition position) {
  switch (position) {
    case BannerAdPosition::Top: return PlacementBannerPosition::TopCenter;
    case BannerAdPosition::Bottom: return PlacementBannerPosition::BottomCenter;
    case BannerAdPosition::TopLeft: return PlacementBannerPosition::TopLeft;
    case BannerAdPosition::TopRight: return PlacementBannerPosition::TopRight;
    case BannerAdPosition::BottomLeft: return PlacementBannerPosition::BottomLeft;
    case BannerAdPosition::BottomRight: return PlacementBannerPosition::BottomRight;
    case BannerAdPosition::Centre: return PlacementBannerPosition::Center;
  }
  // Reached only by a number outside the enum, such as a cast 7.
  return PlacementBannerPosition::TopCenter;
}

void PlacementAds::OnPlacementReady(const std::string&) {}
void PlacementAds::OnPlacementError(const std::string&) {}

void PlacementAds::OnPlacementStarted(const std::string& placementId) {
  if (placementId == _interstitialAdId || placementId == _rewardedAdId)
    if (AdManager* m = QuietInstance<AdManager>()) m->FullScreenAdDisplayed();
}

void PlacementAds::OnPlacementFinished(const std::string& placementId, ShowResult result) {
  AdManager* m = QuietInstance<AdManager>();
  // The reward is reported before the close, and only for a rewarded video with the result
  // Finished; one that ends otherwise reports just the close.
  if (placementId == _rewardedAdId && result == ShowResult::Finished && m) m->RewardedAdDisplayed();
  if ((placementId == _interstitialAdId || placementId == _rewardedAdId) && m) m->FullScreenAdClosed();
}

}  // namespace Game::Ads
