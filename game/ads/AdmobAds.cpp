/*
 * Keeps adverts of the mobile network loaded ahead of time and shows them on request. Initialize
 * starts the network library and requests the adverts; the Show methods then only display what is
 * already loaded. When a full-screen advert closes, its handler requests the next one, so the
 * cycle keeps itself going. Banners and interstitials depend on the ad manager's setting, rewarded
 * videos do not. Opening, closing and reward events are passed on to the ad manager.
 */
#include "game/ads/AdmobAds.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

namespace Game::Ads {

using engine::ads::AdPosition;
using engine::ads::AdSize;

// Asks the manager each time instead of keeping a copy, so a changed setting counts from the next
// call. With no manager the answer is false.
bool AdmobAds::adsEnabled() const {
  AdManager* manager = QuietInstance<AdManager>();
  return manager && manager->adsEnabled();
}

void AdmobAds::Initialize(bool enabled) {
  // A repeated Initialize starts the library only once, but the requests below run again and
  // replace the adverts already held.
  if (!sdkStarted_) {
    engine::ads::MobileAds::Initialize([] {});  // nothing waits for it
    sdkStarted_ = true;
  }
  // The request methods check the manager's setting once more, so true here makes no banner or
  // interstitial while that setting is off.
  if (enabled) {
    RequestInterstitial();
    RequestBanner(BannerAdType::Banner, BannerAdPosition::BottomRight);
    RequestBanner(BannerAdType::BigBanner, BannerAdPosition::TopLeft);
    RequestBanner(BannerAdType::GameplayBanner, BannerAdPosition::Top);
  }
  // Outside the check above, because rewarded videos are wanted with adverts off as well.
  RequestRewardedVideo();
}

// ---- Banners ----------------------------------------------------------------------------------

std::unique_ptr<engine::ads::BannerView>* AdmobAds::Slot(BannerAdType type) {
  switch (type) {
    case BannerAdType::Banner: return &smallbanner;
    case BannerAdType::BigBanner: return &BigBanner;
    case BannerAdType::GameplayBanner: return &Gameplaybanner;
  }
  // A value outside the enum has no slot; callers test for null and do nothing.
  return nullptr;
}

BannerAdPosition AdmobAds::GetAdPosition(BannerAdPosition position) {
  // The enum may hold any int cast to it, so the range is tested as a number: 6 is kept, while 0
  // and 7 become Top.
  int v = int(position);
  return v >= 1 && v <= 6 ? position : BannerAdPosition::Top;
}

AdPosition AdmobAds::ToNetworkPosition(BannerAdPosition position) {
  switch (GetAdPosition(position)) {
    case BannerAdPosition::Bottom: return AdPosition::Bottom;
    case BannerAdPosition::TopLeft: return AdPosition::TopLeft;
    case BannerAdPosition::TopRight: return AdPosition::TopRight;
    case BannerAdPosition::BottomLeft: return AdPosition::BottomLeft;
    case BannerAdPosition::BottomRight: return AdPosition::BottomRight;
    case BannerAdPosition::Centre: return AdPosition::Center;
    default: return AdPosition::Top;
  }
}

AdSize AdmobAds::GetAdSize(BannerAdType type) {
  return type == BannerAdType::BigBanner ? AdSize::MediumRectangle() : AdSize::Banner();
}

// Builds a new view in the slot, which destroys the one it held, then starts loading and hides it.
// The banner therefore stays out of sight until ShowBannerAd.
void AdmobAds::RequestBanner(BannerAdType Adtype, BannerAdPosition position) {
  if (!adsEnabled()) return;
  auto* slot = Slot(Adtype);
  if (!slot) return;
  const std::string& unit = Adtype == BannerAdType::Banner      ? _bannerAdId
                            : Adtype == BannerAdType::BigBanner ? _bigBannerID
                                                                : _bannerAdIdGamePlay;
  *slot = std::make_unique<engine::ads::BannerView>(unit, GetAdSize(Adtype), ToNetworkPosition(position));
  (*slot)->SetSlotName(ToString(Adtype));
  (*slot)->LoadAd(CreateAdRequest());
  (*slot)->Hide();
}

void AdmobAds::ShowBannerAd(BannerAdType Adtype) {
  if (!adsEnabled()) return;
  auto* slot = Slot(Adtype);
  if (!slot) return;
  switch (Adtype) {
    case BannerAdType::Banner: engine::Log::Info("BAnnerchotashow"); break;
    case BannerAdType::BigBanner: engine::Log::Info("WadaBannershow"); break;
    case BannerAdType::GameplayBanner: engine::Log::Info("Gameplaybannershow"); break;
  }
  // The slot is empty if adverts were off during Initialize. Turning them on later does not fill
  // it; RequestBanner has to run first.
  if (*slot) (*slot)->Show();
}

// Does not look at the setting, so a banner already on screen can still be hidden after adverts
// are switched off.
void AdmobAds::HideBanner(BannerAdType Adtype) {
  auto* slot = Slot(Adtype);
  if (slot && *slot) (*slot)->Hide();
}

// ---- Interstitial -----------------------------------------------------------------------------

void AdmobAds::RequestInterstitial() {
  if (!adsEnabled()) return;
  // This often runs from the old advert's own close event. Deleting the object here would pull it
  // away beneath that event, so it moves to retired_ instead.
  if (interstitialAd) {
    interstitialAd->Destroy();
    retired_.push_back(std::move(interstitialAd));
  }
  // Each request makes a new object, so the handlers have to be attached again every time, before
  // loading starts.
  interstitialAd = std::make_unique<engine::ads::InterstitialAdUnit>(_interstitialAdId);
  interstitialAd->onAdClosed.Add(this, &AdmobAds::HandleOnInterstitialAdClosed);
  interstitialAd->onAdOpening.Add(this, &AdmobAds::HandleOnInterstitialAdDisplayed);
  interstitialAd->LoadAd(CreateAdRequest());
}

bool AdmobAds::IsInterstitialAdReady() { return adsEnabled() && interstitialAd && interstitialAd->IsLoaded(); }

void AdmobAds::ShowInterstitialAd() {
  if (IsInterstitialAdReady()) interstitialAd->Show();
}

// The flag is cleared even when adverts were switched off in the meantime and RequestInterstitial
// returned without a new advert.
void AdmobAds::HandleOnInterstitialAdClosed() {
  RequestInterstitial();
  if (AdManager* m = QuietInstance<AdManager>()) m->FullScreenAdClosed();
}

void AdmobAds::HandleOnInterstitialAdDisplayed() {
  if (AdManager* m = QuietInstance<AdManager>()) m->FullScreenAdDisplayed();
}

// ---- Rewarded ---------------------------------------------------------------------------------

void AdmobAds::RequestRewardedVideo() {
  if (rewardedAd) retired_.push_back(std::move(rewardedAd));
  rewardedAd = std::make_unique<engine::ads::RewardedAdUnit>(_rewardedAdId);
  // This event carries an amount and a type, so it goes through a lambda. The lambda holds a Ref
  // and tests it, and does nothing if the component is gone.
  rewardedAd->onUserEarnedReward.Add(engine::Ref<AdmobAds>(this),
                                     [self = engine::Ref<AdmobAds>(this)](float amount, const std::string& type) {
                                       if (self) self->HandleUserEarnedReward(amount, type);
                                     });
  rewardedAd->onAdClosed.Add(this, &AdmobAds::HandleRewardedAdClosed);
  rewardedAd->onAdOpening.Add(this, &AdmobAds::HandleRewardedAdDisplayed);
  rewardedAd->LoadAd(CreateAdRequest());
}

bool AdmobAds::IsRewardedAdReady() { return rewardedAd && rewardedAd->IsLoaded(); }

void AdmobAds::ShowRewardedAd() {
  if (IsRewardedAdReady()) rewardedAd->Show();
}

void AdmobAds::HandleRewardedAdDisplayed() {
  if (AdManager* m = QuietInstance<AdManager>()) m->FullScreenAdDisplayed();
}

// Closing by itself gives no reward; that comes only from HandleUserEarnedReward.
void AdmobAds::HandleRewardedAdClosed() {
  RequestRewardedVideo();
  if (AdManager* m = QuietInstance<AdManager>()) m->FullScreenAdClosed();
}

// The network's amount and type are ignored: what the player gets is decided by the callback
// waiting in the manager.
void AdmobAds::HandleUserEarnedReward(float, const std::string&) {
  if (AdManager* m = QuietInstance<AdManager>()) m->RewardedAdDisplayed();
}

void AdmobAds::OnFrame() { retired_.clear(); }

}  // namespace Game::Ads
