/*
 * Runs a separate set of banners, an interstitial, a rewarded advert and placement service videos
 * for scenes, with one instance kept across scene changes. The init and request methods create the
 * adverts and must come before the matching show calls, which do nothing or ask for a load when
 * there is no advert ready. An interstitial asked for too early is remembered in
 * showAdmobInsterstitial and shown once it has loaded. Rewards are written to the preference store
 * by the result handlers, and failures lead to the message panel.
 */
#include "game/ads/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

using engine::Log;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::PlacementService;
using engine::ads::ShowResult;

// Can be called before the object's OnCreated has run, as it searches the world itself. With no
// world or no such component it returns null, and the next call searches again.
AdsManager* AdsManager::Instance() {
  if (!_instance) {
    engine::World* world = engine::World::TryCurrent();
    AdsManager* found = world ? world->FindFirst<AdsManager>() : nullptr;
    if (found) {
      _instance = found;
      // A found object implies a world, so world is not null here.
      world->KeepAcrossScenes(found->sceneObject());
    }
  }
  return _instance.get();
}

// The first object becomes the instance and a later one destroys its own scene object. If
// Instance() already picked this object, neither branch applies and nothing is left to do.
void AdsManager::OnCreated() {
  if (!_instance) {
    _instance = this;
    engine::World::Current().KeepAcrossScenes(sceneObject());
  } else if (_instance.get() != this) {
    engine::Destroy(sceneObject());
  }
}

void AdsManager::OnDestroyed() {
  // A destroyed duplicate must not clear the reference to the live instance, hence the comparison.
  if (_instance.get() == this) _instance = nullptr;
}

// Replaced rewarded adverts are released here, outside the event that replaced them.
void AdsManager::OnFrame() { retired_.clear(); }

// ---- Banners ----------------------------------------------------------------------------------

void AdsManager::initAdmobBanner(const std::string& admobID) {
  bannerView = std::make_unique<engine::ads::BannerView>(admobID, AdSize::Banner(), AdPosition::Top);
  bannerView->SetSlotName("SceneTopBanner");
  bannerView->LoadAd({});
  bannerView->Hide();
}

void AdsManager::initAdmobBanner1(const std::string& admobID) {
  // This is the banner that showBigBanner and hideBigBanner act on; bannerView belongs to
  // showBanner and hideBanner.
  bannerView1 = std::make_unique<engine::ads::BannerView>(admobID, AdSize{200, 200}, AdPosition::BottomLeft);
  bannerView1->SetSlotName("SceneBottomLeftBanner");
  bannerView1->LoadAd({});
  bannerView1->Hide();
}

void AdsManager::showBanner() {
  if (bannerView) bannerView->Show();
}
void AdsManager::hideBanner() {
  if (bannerView) bannerView->Hide();
}
void AdsManager::showBigBanner() {
  if (bannerView1) bannerView1->Show();
}
void AdsManager::hideBigBanner() {
  if (bannerView1) bannerView1->Hide();
}

// ---- Interstitial -----------------------------------------------------------------------------

void AdsManager::initAdmobInterstitial(const std::string& interstitialID) {
  interstitial = std::make_unique<engine::ads::InterstitialAdUnit>(interstitialID);
  interstitial->LoadAd({});
  interstitial->onAdClosed.Add(this, &AdsManager::admobClosed);
  interstitial->onAdLoaded.Add(this, &AdsManager::InterstitialLoaded);
}

// Loads again into the same object, so the handlers attached in initAdmobInterstitial stay in
// place.
void AdsManager::requestInterstitial() {
  if (interstitial) interstitial->LoadAd({});
}

void AdsManager::ShowInterstitail() {
  if (!interstitial) return;
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  // The flag is set before the request, so it is already in place whenever the load finishes.
  // InterstitialLoaded then does the showing.
  showAdmobInsterstitial = true;
  requestInterstitial();
}

void AdsManager::InterstitialLoaded() {
  if (!showAdmobInsterstitial) return;
  // Cleared before showing, so one request gives one show. After the advert closes, admobClosed
  // loads the next; that load finds the flag false and the advert simply waits for
  // ShowInterstitail.
  showAdmobInsterstitial = false;
  if (interstitial) interstitial->Show();
}

// Only withdraws a show that is still waiting for its load; an advert already on screen is not
// closed by this.
void AdsManager::HideAdmobInterstitial() { showAdmobInsterstitial = false; }

void AdsManager::admobClosed() {
  Log::Info("interstitial closed.");
  requestInterstitial();
}

// ---- Rewarded advert of the mobile network ----------------------------------------------------

void AdsManager::RequestRewardBasedVideo(const std::string& rewardedID) {
  // Remembered so that the close handler can ask for the same advert again. In that case the
  // argument refers to this very member, and assigning a string to itself changes nothing.
  rewardedVideoID = rewardedID;
  if (rewardBasedVideo) retired_.push_back(std::move(rewardBasedVideo));  // may be running its own event
  rewardBasedVideo = std::make_unique<engine::ads::RewardedAdUnit>(rewardedID);
  engine::Ref<AdsManager> self(this);
  rewardBasedVideo->onAdLoaded.Add(self, [] { Log::Info("HandleRewardBasedVideoLoaded event received."); });
  rewardBasedVideo->onAdFailedToLoad.Add(
      self, [](const std::string&) { Log::Info("HandleRewardBasedVideoFailedToLoad event received with message:"); });
  rewardBasedVideo->onAdOpening.Add(self, [] { Log::Info("HandleRewardBasedVideoOpened event received"); });
  rewardBasedVideo->onUserEarnedReward.Add(self, [self](float amount, const std::string& type) {
    if (self) self->HandleUserEarnedReward(amount, type);
  });
  // Requests a fresh advert as soon as this one closes. The running advert has to outlive this
  // handler, which is why the request moves it to retired_.
  rewardBasedVideo->onAdClosed.Add(self, [self] {
    Log::Info("HandleRewardBasedVideoClosed event received");
    if (self) self->RequestRewardBasedVideo(self->rewardedVideoID);
  });
  CreateAdReq();
}

void AdsManager::CreateAdReq() {
  if (rewardBasedVideo) rewardBasedVideo->LoadAd({});
}

void AdsManager::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    return;
  }
  // Nothing is shown on this call, even if the new advert loads soon after. The player has to ask
  // again, unlike with the interstitial, which remembers the wish.
  RequestRewardBasedVideo(rewardedVideoID);
  Log::Info("Reward based video ad is not ready yet.");
}

// Amount and type are only logged. The grant is stored as the text "true", so a second one before
// the entry is reset leaves no trace of its own.
void AdsManager::HandleUserEarnedReward(float amount, const std::string& type) {
  Log::Info("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
  engine::PreferenceStore& store = engine::PreferenceStore::Current();
  store.SetString("GetReward", "true");
  store.CommitDurably();
}

// ---- The placement service --------------------------------------------------------------------

void AdsManager::InitPlacementadd(const std::string& placementid) {
  // The first initialization counts: once the service is running, a different id passed here is
  // ignored.
  if (!PlacementService::isInitialized()) PlacementService::Initialize(placementid, false);
}

void AdsManager::ShowPlacementADS() {
  if (PlacementService::IsReady()) PlacementService::Show();
}

void AdsManager::showPlacement() { ShowPlacementADS(); }

// Prefers the service and turns to the interstitial only when it is not ready; that one may then
// appear later, after its load.
void AdsManager::showPlacementAdmob() {
  if (PlacementService::IsReady()) PlacementService::Show();
  else ShowInterstitail();
}

void AdsManager::Rewardedvideo() {
  Log::Info("hjk");
  if (PlacementService::IsReady()) {
    engine::Ref<AdsManager> self(this);
    // The result arrives after this method has returned, so the callback holds a Ref and drops the
    // result if the manager is gone by then.
    PlacementService::Show(zoneId, [self](ShowResult result) {
      if (self) self->HandleShowResult(result);
    });
  } else {
    ShowMessage();
  }
}

void AdsManager::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: ShowMessage(); break;
    case ShowResult::Finished: {
      engine::PreferenceStore& store = engine::PreferenceStore::Current();
      // A missing entry counts as 0, so the first finished video stores 50, and a balance of 120
      // becomes 170.
      store.SetInt("coins", store.GetInt("coins", 0) + 50);
      break;
    }
    // A skipped video pays nothing and shows no message, as the player chose to leave it.
    case ShowResult::Skipped: break;
  }
}

void AdsManager::showRewardedPlacement() {
  if (PlacementService::IsReady()) ShowRewardedPlacementADS();
}

void AdsManager::ShowRewardedPlacementADS() {
  if (!PlacementService::IsReady()) {
    Log::Info("Failed to fetch the advert: the placement is not ready.");
    return;
  }
  // The result is only logged here; unlike Rewardedvideo, this path adds no coins.
  PlacementService::Show(PlacementService::defaultPlacement(), [](ShowResult result) {
    Log::Info(engine::ads::ToString(result));
    if (result == ShowResult::Finished) Log::Info("Watched full Video . Result was :: {}", engine::ads::ToString(result));
    else Log::Info("No award given. Result was :: {}", engine::ads::ToString(result));
  });
}

// ---- The message panel ------------------------------------------------------------------------

void AdsManager::ShowMessage() {
  if (engine::SceneObject* m = msg.get()) m->SetActive(true);
  StartRoutine(MessageTimeOut());
}

// The panel is looked up again after the wait, since it may have been destroyed during those five
// seconds.
engine::Routine AdsManager::MessageTimeOut() {
  co_await engine::WaitSeconds{5.0f};
  if (engine::SceneObject* m = msg.get()) m->SetActive(false);
}
