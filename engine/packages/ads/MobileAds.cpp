/*
 * Turns load and show requests for banners and full-screen adverts into delayed events and
 * presentations on the shared AdNetworks system. A load rolls its fill at once but answers after
 * the latency, through a lambda that checks the object's alive flag before touching it. A
 * full-screen unit must be loaded before Show does anything, and its opening, reward and closing
 * events come back from Present through the same check.
 */
#include "engine/packages/ads/MobileAds.h"

namespace engine::ads {

void MobileAds::Initialize(std::function<void()> onDone) {
  AdNetworks::Get().mobileAdsInitialized = true;
  if (onDone) AdNetworks::Get().Post(std::move(onDone));
}

bool MobileAds::isInitialized() { AdNetworks* networks = AdNetworks::Find();
  return networks && networks->mobileAdsInitialized; }

// ---- Banners ----------------------------------------------------------------------------------

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), state_(std::make_shared<BannerState>()) {
  state_->slot = adUnitId_;
  state_->size = size;
  state_->position = position;
  AdNetworks::Get().TrackBanner(state_);
}

BannerView::~BannerView() { *alive_ = false; }

void BannerView::LoadAd(const AdRequest&) {
  AdNetworks& networks = AdNetworks::Get();
  bool filled = networks.RollFill(networks.mobileAds);
  std::weak_ptr<bool> alive = alive_;
  networks.After(networks.mobileAds.latency, [this, alive, filled] {
    if (alive.expired()) return;
    if (filled) {
      state_->creative = AdNetworks::Get().NextCreative(AdKind::Banner);
      state_->loaded = true;
      onAdLoaded.Invoke();
    } else {
      // No fill leaves loaded and the creative as they were, so a banner that already has an
      // advert keeps it.
      onAdFailedToLoad.Invoke("No fill");
    }
  });
}

void BannerView::Show() { state_->visible = true; }
void BannerView::Hide() { state_->visible = false; }

// ---- Full-screen adverts ----------------------------------------------------------------------

FullScreenAdUnit::FullScreenAdUnit(std::string adUnitId, AdKind kind) : adUnitId_(std::move(adUnitId)), kind_(kind) {}

FullScreenAdUnit::~FullScreenAdUnit() { *alive_ = false; }

void FullScreenAdUnit::Destroy() {
  *alive_ = false;
  // Dropping the old flag makes waiting lambdas find an expired pointer. The new one is false and
  // not null, because LoadAd and Show read through it and return early.
  alive_ = std::make_shared<bool>(false);
  loaded_ = loading_ = false;
}

void FullScreenAdUnit::LoadAd(const AdRequest&) {
  if (loading_ || loaded_ || !*alive_) return;
  loading_ = true;
  AdNetworks& networks = AdNetworks::Get();
  bool filled = networks.RollFill(networks.mobileAds);
  std::weak_ptr<bool> alive = alive_;
  networks.After(networks.mobileAds.latency, [this, alive, filled] {
    auto a = alive.lock();
    if (!a || !*a) return;
    // Cleared before the callbacks, so a handler told of no fill can call LoadAd again at once.
    loading_ = false;
    if (filled) {
      loaded_ = true;
      onAdLoaded.Invoke();
    } else {
      onAdFailedToLoad.Invoke("No fill");
    }
  });
}

void FullScreenAdUnit::Show() {
  if (!loaded_ || !*alive_) return;
  std::weak_ptr<bool> alive = alive_;
  auto live = [alive] {
    auto a = alive.lock();
    return a && *a;
  };
  FullScreenRequest request;
  request.kind = kind_;
  request.onOpened = [this, live] {
    if (live()) onAdOpening.Invoke();
  };
  request.onRewardEarned = [this, live] {
    if (live()) RewardEarned();
  };
  request.onClosed = [this, live](ShowResult) {
    if (live()) onAdClosed.Invoke();
  };
  // While another advert is up Present returns false and loaded_ stays true, so the same advert
  // can be shown later.
  if (AdNetworks::Get().Present(std::move(request))) loaded_ = false;
}

}  // namespace engine::ads
