// The scene components that show adverts without code: BannerAd, InterstitialAd, RewardedAdButton.

#include <gtest/gtest.h>

#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdFixture.h"
#include "game/ads/BannerAd.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/RewardedAdButton.h"
#include "support/TestWorld.h"

namespace {

using engine::ads::AdNetworks;
using Game::Ads::BannerAdType;

class AdComponentsTest : public TestWorld {
 protected:
  // Half a second outlasts the fixture's default latency of 0.2, so the tests start after the
  // first requests have had time to be answered.
  void SetUp() override {
    TestWorld::SetUp();
    manager = &ad_testing::BuildAdManager(scene());
    StepSeconds(0.5f);
  }
  // Set up before it is enabled, as a scene builder does.
  Game::Ads::BannerAd& AddBanner(float delay) {
    world().BeginBatch();
    auto& banner = Create("Banner").AddComponent<Game::Ads::BannerAd>();
    banner.Type = BannerAdType::Banner;
    banner.displayDelay = delay;
    world().EndBatch();
    return banner;
  }
  Game::Ads::AdManager* manager = nullptr;
};

TEST_F(AdComponentsTest, ABannerDisabledBeforeItsDelayNeverShows) {
  Game::Ads::BannerAd& banner = AddBanner(0.5f);
  engine::SceneObject& o = banner.sceneObject();
  // The banner goes off 0.2 s into its 0.5 s delay. The next 0.6 s runs past the moment when it
  // would have shown.
  StepSeconds(0.2f);
  o.SetActive(false);
  StepSeconds(0.6f);
  EXPECT_FALSE(manager->admobAds()->smallbanner->isVisible());
  // The count would also reveal a banner that was shown and hidden again between the checks, which
  // isVisible alone would miss.
  EXPECT_EQ(AdNetworks::Get().figures.bannerShows["Banner"], 0);
}

TEST_F(AdComponentsTest, EnablingABannerHidesItsSlotUntilTheDelayHasPassed) {
  // The slot is shown through the manager first, so that the component has something to hide when
  // it is enabled.
  manager->ShowBannerAd(BannerAdType::Banner);
  engine::SceneObject& o = AddBanner(0.5f).sceneObject();
  EXPECT_FALSE(manager->admobAds()->smallbanner->isVisible());
  StepSeconds(0.6f);
  EXPECT_TRUE(manager->admobAds()->smallbanner->isVisible());
  o.SetActive(false);
  EXPECT_FALSE(manager->admobAds()->smallbanner->isVisible()) << "hidden on disable";
}

TEST_F(AdComponentsTest, AnInterstitialComponentAsksForOneWhenEnabled) {
  Create("Interstitial").AddComponent<Game::Ads::InterstitialAd>();
  StepSeconds(0.1f);
  EXPECT_TRUE(AdNetworks::Get().fullScreenShowing());
}

TEST_F(AdComponentsTest, TheRewardedButtonGrantsItsRewardOnceWhenTheVideoIsWatched) {
  engine::SceneObject& o = Create("WatchForCoins");
  auto& button = o.AddComponent<engine::Button>();
  auto& rewarded = o.AddComponent<Game::Ads::RewardedAdButton>();
  int granted = 0;
  rewarded.onRewardedAdsDisplayed.Add([&] { ++granted; });
  Step();
  EXPECT_TRUE(button.interactable);
  button.Click();
  // Waits up to 8 seconds for the view to become closable. ASSERT ends the test on a timeout,
  // since closing and counting mean nothing without it.
  ASSERT_TRUE(StepUntil([] { return AdNetworks::Get().fullScreenView().canClose; }, 8.0f));
  AdNetworks::Get().Close();
  Step(2);
  EXPECT_EQ(granted, 1);
  // Fired with no new click, so the component must no longer be waiting for a reward.
  manager->RewardedAdDisplayed();  // a stray second event
  EXPECT_EQ(granted, 1);
}

// Kept apart from AdComponentsTest, whose SetUp has already built a manager with full fill.
class NoVideoTest : public TestWorld {};

TEST_F(NoVideoTest, TheRewardedButtonCannotBePressedWhenNoVideoIsReady) {
  // Adverts stay enabled and both networks get a fill of 0, so the button is off for want of a
  // video and not because adverts are switched off.
  ad_testing::BuildAdManager(scene(), true, {.mobileFill = 0.0f, .placementFill = 0.0f});
  StepSeconds(0.5f);
  engine::SceneObject& o = Create("WatchForCoins");
  auto& button = o.AddComponent<engine::Button>();
  o.AddComponent<Game::Ads::RewardedAdButton>();
  Step();
  EXPECT_FALSE(button.interactable);
}

}  // namespace
