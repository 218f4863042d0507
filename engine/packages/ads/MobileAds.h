#pragma once
// The local mobile ads network: banner views, interstitials and rewarded adverts, each made for an
// ad unit id. A load answers after the network's latency, filled or not by its fill rate; every
// event (loaded, failed to load, opening, closed, user earned reward) reaches its callback list on
// the main loop. Creatives come from the game's content (AdNetworks::creatives).

#include <memory>
#include <string>

#include "engine/events/CallbackList.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/packages/ads/AdTypes.h"

namespace engine::ads {

class MobileAds {
 public:
  // The completion callback is posted to the main loop; requests may be made before it runs.
  static void Initialize(std::function<void()> onDone);
  static bool isInitialized();
};

// A plain request: no targeting, no extras.
struct AdRequest {};

class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();  // appears once loaded
  void Hide();
  bool isLoaded() const { return state_->loaded; }
  bool isVisible() const { return state_->visible; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return state_->size; }
  AdPosition position() const { return state_->position; }
  void SetSlotName(std::string slot) { state_->slot = std::move(slot); }  // for the run's figures

  CallbackList<> onAdLoaded;
  CallbackList<const std::string&> onAdFailedToLoad;

 private:
  std::string adUnitId_;
  std::shared_ptr<BannerState> state_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A full-screen advert of the mobile network: loads once, shows once.
class FullScreenAdUnit {
 public:
  FullScreenAdUnit(std::string adUnitId, AdKind kind);
  virtual ~FullScreenAdUnit();
  FullScreenAdUnit(const FullScreenAdUnit&) = delete;
  FullScreenAdUnit& operator=(const FullScreenAdUnit&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();  // nothing unless loaded; the advert is used up by showing it
  void Destroy();  // no more events
  const std::string& adUnitId() const { return adUnitId_; }

  CallbackList<> onAdLoaded;
  CallbackList<const std::string&> onAdFailedToLoad;
  CallbackList<> onAdOpening;
  CallbackList<> onAdClosed;

 protected:
  virtual void RewardEarned() {}
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  std::string adUnitId_;
  AdKind kind_;
  bool loading_ = false;
  bool loaded_ = false;
};

class InterstitialAdUnit : public FullScreenAdUnit {
 public:
  explicit InterstitialAdUnit(std::string adUnitId) : FullScreenAdUnit(std::move(adUnitId), AdKind::Interstitial) {}
};

class RewardedAdUnit : public FullScreenAdUnit {
 public:
  explicit RewardedAdUnit(std::string adUnitId) : FullScreenAdUnit(std::move(adUnitId), AdKind::Rewarded) {}

  // amount and type of the reward the ad unit grants
  CallbackList<float, const std::string&> onUserEarnedReward;
  float rewardAmount = 1.0f;
  std::string rewardType = "reward";

 protected:
  void RewardEarned() override { onUserEarnedReward.Invoke(rewardAmount, rewardType); }
};

}  // namespace engine::ads
