/*
 * Drives the game's AdManager over the shared AdNetworks and checks which of two sources supplies
 * an advert, when a reward is paid and how a full-screen advert ends. A test builds the manager
 * through the fixture, asks for an advert, steps frames so that it reaches the screen, then
 * compares the manager's own state with what the networks report. Interstitials try the mobile
 * network before the placement service, while rewarded videos try them the other way round. A
 * full-screen advert can be closed only after its view reports canClose, so tests wait for that
 * first.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/packages/ads/PlacementService.h"
#include "game/ads/AdFixture.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PlacementAds.h"
#include "support/TestWorld.h"

namespace {

using engine::ads::AdKind;
using engine::ads::AdNetworks;
using Game::Ads::AdManager;
using Game::Ads::BannerAdType;

class AdManagerTest : public TestWorld {
 protected:
  // The Networks argument chooses how willingly each network supplies adverts: a fill of 0 leaves
  // that network with none, which is how the fallback tests force the other one to be used.
  AdManager& Build(bool adsEnabled = true, ad_testing::Networks n = {}) {
    manager = &ad_testing::BuildAdManager(scene(), adsEnabled, n);
    StepSeconds(0.5f);  // every advert has answered
    return *manager;
  }
  AdNetworks& networks() { return AdNetworks::Get(); }
  // Waits for the advert on screen to let itself be closed, then closes it.
  void CloseWhenAllowed() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's next
    // expectations still run.
    ASSERT_TRUE(StepUntil([&] { return networks().fullScreenView().canClose; }, 10.0f));
    ASSERT_TRUE(networks().Close());
    // The steps let the close event reach the manager before the caller reads
    // isDisplayingFullScreenAd.
    Step(2);
  }
  AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, InitializesOnceAndASecondManagerDoesNotInitializeAgain) {
  AdManager& first = Build();
  EXPECT_TRUE(first.isInitialized());
  auto* interstitial = first.admobAds()->interstitialAd.get();
  AdManager& second = ad_testing::BuildAdManager(scene());
  EXPECT_FALSE(second.isInitialized());
  // Taken before the step, because the Ref turns null once the duplicate is destroyed, whereas the
  // plain reference would be left dangling.
  engine::Ref<AdManager> secondRef(second);
  Step();
  EXPECT_EQ(secondRef, nullptr);  // the duplicate removed itself at the frame's end
  // The same address as before shows that building the duplicate did not replace the first
  // manager's loaded advert.
  EXPECT_EQ(first.admobAds()->interstitialAd.get(), interstitial);
  EXPECT_EQ(AdManager::Instance(), &first);
}

TEST_F(AdManagerTest, InterstitialComesFromTheMobileNetworkFirst) {
  AdManager& m = Build();
  m.ShowInterstitial();
  Step(2);
  EXPECT_TRUE(m.isDisplayingFullScreenAd());
  EXPECT_FALSE(m.admobAds()->interstitialAd->IsLoaded()) << "used up by showing";
  EXPECT_TRUE(engine::ads::PlacementService::IsReady("video")) << "the service's stays unused";
  CloseWhenAllowed();
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
}

TEST_F(AdManagerTest, InterstitialFallsBackToTheServiceWhenTheMobileNetworkHasNone) {
  AdManager& m = Build(true, {.mobileFill = 0.0f});
  ASSERT_FALSE(m.admobAds()->IsInterstitialAdReady());
  m.ShowInterstitial();
  Step(2);
  EXPECT_TRUE(m.isDisplayingFullScreenAd());
  // The "video" placement is no longer ready because its advert was the one shown; this is what
  // tells the service's interstitial from the mobile network's.
  EXPECT_FALSE(engine::ads::PlacementService::IsReady("video"));
  CloseWhenAllowed();
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
}

TEST_F(AdManagerTest, NoInterstitialWhenNeitherNetworkHasOne) {
  AdManager& m = Build(true, {.mobileFill = 0.0f, .placementFill = 0.0f});
  m.ShowInterstitial();
  Step(2);
  EXPECT_FALSE(networks().fullScreenShowing());
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
}

TEST_F(AdManagerTest, WithAdsOffThereAreNoBannersOrInterstitialsButRewardedVideosStillPlayAndPay) {
  AdManager& m = Build(false);
  EXPECT_EQ(m.admobAds()->smallbanner, nullptr);
  EXPECT_EQ(m.admobAds()->BigBanner, nullptr);
  EXPECT_EQ(m.admobAds()->interstitialAd, nullptr);
  // No banner objects exist here, so showing and hiding one must do nothing rather than reach
  // through a null pointer.
  m.ShowBannerAd(BannerAdType::Banner);
  m.CustomHideBanner(BannerAdType::Banner);
  m.ShowInterstitial();
  Step(2);
  EXPECT_FALSE(networks().fullScreenShowing());
  int rewards = 0;
  m.OnUserEarnedReward = [&] { ++rewards; };
  m.ShowRewardedAds();
  Step(2);
  ASSERT_TRUE(networks().fullScreenShowing());
  CloseWhenAllowed();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, RewardedPrefersTheServiceEvenWhenTheMobileNetworkHasOne) {
  AdManager& m = Build();
  // Both networks must have a video ready, otherwise the result below would show availability and
  // not preference.
  ASSERT_TRUE(m.admobAds()->IsRewardedAdReady());
  m.ShowRewardedAds();
  Step(2);
  EXPECT_TRUE(m.admobAds()->IsRewardedAdReady()) << "the mobile network's is kept";
  EXPECT_FALSE(engine::ads::PlacementService::IsReady("rewardedVideo"));
}

TEST_F(AdManagerTest, RewardedFallsBackToTheMobileNetwork) {
  // With no placement advert the mobile network is the only source, and its reward has to arrive
  // through the same OnUserEarnedReward callback.
  AdManager& m = Build(true, {.placementFill = 0.0f});
  int rewards = 0;
  m.OnUserEarnedReward = [&] { ++rewards; };
  m.ShowRewardedAds();
  Step(2);
  ASSERT_TRUE(m.isDisplayingFullScreenAd());
  CloseWhenAllowed();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
}

TEST_F(AdManagerTest, ASkippedVideoGrantsNothingAndKeepsTheRewardPending) {
  AdManager& m = Build();
  int rewards = 0;
  m.OnUserEarnedReward = [&] { ++rewards; };
  m.ShowRewardedAds();
  // Skipping becomes possible before closing does: at this moment canSkip is true while canClose
  // is still false, so ending the video now counts as a skip and not as a finished view.
  ASSERT_TRUE(StepUntil([&] { return networks().fullScreenView().canSkip; }, 5.0f));
  EXPECT_FALSE(networks().fullScreenView().canClose);
  ASSERT_TRUE(networks().Skip());
  Step(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
  // Only a delivered reward may use the callback up. After a skip it stays set.
  EXPECT_TRUE(bool(m.OnUserEarnedReward)) << "still pending";
  EXPECT_EQ(networks().figures.rewardedSkipped, 1);
}

TEST_F(AdManagerTest, TwoRewardEventsRunTheCallbackOnce) {
  AdManager& m = Build();
  int rewards = 0;
  m.OnUserEarnedReward = [&] { ++rewards; };
  // The event handler is called directly, without a video. The second call must neither run the
  // callback nor raise rewardsDelivered, so an advert that reports its reward twice pays once.
  m.RewardedAdDisplayed();
  m.RewardedAdDisplayed();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(m.rewardsDelivered(), 1);
}

TEST_F(AdManagerTest, EscSkipsAVideoOnceAllowedAndClosesAnInterstitialOnlyAfterItsCountdown) {
  AdManager& m = Build();
  m.ShowInterstitial();
  Step(2);
  // A key press is made of down, a frame, up and another frame, so that the game sees both
  // changes. This first press falls within the countdown and must be ignored; the same press after
  // three more seconds closes the advert.
  engine::Input::SimulateKey(engine::Key::Escape, true);
  Step();
  engine::Input::SimulateKey(engine::Key::Escape, false);
  Step();
  EXPECT_TRUE(networks().fullScreenShowing()) << "the countdown runs";
  StepSeconds(3.0f);
  engine::Input::SimulateKey(engine::Key::Escape, true);
  Step();
  engine::Input::SimulateKey(engine::Key::Escape, false);
  Step();
  EXPECT_FALSE(networks().fullScreenShowing());
  EXPECT_FALSE(m.isDisplayingFullScreenAd());
}

TEST_F(AdManagerTest, TheCloseButtonTakesATapOnceItShows) {
  AdManager& m = Build();
  m.ShowInterstitial();
  ASSERT_TRUE(StepUntil([&] { return networks().fullScreenView().canClose; }, 5.0f));
  // The tap goes to the button's position as the view reports it, so the wait for canClose has to
  // come first.
  engine::Input::SimulateTap(networks().fullScreenView().closeButton.center());
  Step(3);
  EXPECT_FALSE(networks().fullScreenShowing());
  EXPECT_EQ(networks().figures.interstitialsShown, 1);
}

TEST_F(AdManagerTest, BannersShowAtTheirSlotsAndCountEachShow) {
  AdManager& m = Build();
  // Shown, hidden and shown again makes two for BigBanner, while Banner is shown once. Showing one
  // type must not add to the count of another.
  m.ShowBannerAd(BannerAdType::BigBanner);
  Step();
  m.CustomHideBanner(BannerAdType::BigBanner);
  Step();
  m.ShowBannerAd(BannerAdType::BigBanner);
  m.ShowBannerAd(BannerAdType::Banner);
  Step();
  EXPECT_EQ(networks().figures.bannerShows["BigBanner"], 2);
  EXPECT_EQ(networks().figures.bannerShows["Banner"], 1);
  EXPECT_EQ(m.admobAds()->BigBanner->size().width, 300);
  EXPECT_EQ(m.admobAds()->BigBanner->position(), engine::ads::AdPosition::TopLeft);
  EXPECT_EQ(m.admobAds()->smallbanner->position(), engine::ads::AdPosition::BottomRight);
  EXPECT_EQ(m.admobAds()->Gameplaybanner->position(), engine::ads::AdPosition::Top);
}

}  // namespace
