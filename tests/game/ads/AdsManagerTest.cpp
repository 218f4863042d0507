/*
 * Checks the scene's AdsManager together with adInitialize, which hands it the advert ids and
 * makes its adverts only the first time. A test builds both over networks of a chosen fill and
 * latency, asks for an advert, and then looks at the screen, the stored coins, the message object
 * or the log. Finished service videos pay coins into the preference store, while the mobile reward
 * is recorded there as a string. Requests made before an advert has loaded matter here, so several
 * tests use a one-second latency to act in that gap.
 */
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/packages/ads/AdNetworks.h"
#include "engine/packages/ads/PlacementService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/ads/adInitialize.h"
#include "support/TestWorld.h"

namespace {

using engine::ads::AdNetworks;
using engine::ads::ShowResult;

// The scene ads manager set up by one adInitialize, over networks of the chosen fill.
class SceneAdsTest : public TestWorld {
 protected:
  // The flag is static and outlives the test's world. Were it not set back to true, the
  // initializer of a later test would count as a second one and make no adverts.
  void SetUp() override {
    TestWorld::SetUp();
    adInitialize::initializeOnce = true;
  }
  void TearDown() override {
    adInitialize::initializeOnce = true;
    TestWorld::TearDown();
  }
  // Fill and latency apply to both networks alike: a fill of 1 supplies adverts and 0 supplies
  // none, while latency is the number of seconds before a request is answered.
  AdsManager& Build(float fill = 1.0f, float latency = 0.2f) {
    AdNetworks& n = AdNetworks::Get();
    n.mobileAds = {latency, fill};
    n.placementAds = {latency, fill};
    n.fullScreen = {3.0f, 6.0f, 2.0f};
    // The message object and the initializer's ids are all assigned before the batch ends, so the
    // finished group is complete when it is handed to a test.
    world().BeginBatch();
    engine::SceneObject& root = Create("Ads");
    ads = &root.AddComponent<AdsManager>();
    msg = &root.CreateChild("msg");
    msg->SetActive(false);
    ads->msg = msg;
    AddInitializer(root);
    world().EndBatch();
    return *ads;
  }
  adInitialize& AddInitializer(engine::SceneObject& on) {
    auto& init = on.AddComponent<adInitialize>();
    init.BannerId = "scene/banner";
    init.BigBannerId = "scene/square";
    init.InterstitialId = "scene/interstitial";
    init.placementid = "123456";
    init.admobRewardedVideo = "scene/rewarded";
    return init;
  }
  int Coins() { return engine::PreferenceStore::Current().GetInt("coins", 0); }
  // Plays the service's rewarded video and ends it the way asked.
  void PlayServiceVideo(bool watch) {
    // A watched video waits for canClose and is closed; an unwatched one waits for the earlier
    // canSkip and is skipped. The last steps let the result reach the manager before the caller
    // reads the coins.
    ads->Rewardedvideo();
    Step(2);
    ASSERT_TRUE(AdNetworks::Get().fullScreenShowing());
    if (watch) {
      ASSERT_TRUE(StepUntil([] { return AdNetworks::Get().fullScreenView().canClose; }, 8.0f));
      AdNetworks::Get().Close();
    } else {
      ASSERT_TRUE(StepUntil([] { return AdNetworks::Get().fullScreenView().canSkip; }, 8.0f));
      AdNetworks::Get().Skip();
    }
    Step(2);
  }
  AdsManager* ads = nullptr;
  engine::SceneObject* msg = nullptr;
};

TEST_F(SceneAdsTest, EachFinishedServiceVideoAddsFiftyCoinsAndASkippedOneNothing) {
  Build();
  StepSeconds(0.5f);
  // The balance goes 0, 50, 100 and then stays at 100, because the third video is skipped. The
  // waits in between are needed since each showing empties the placement.
  PlayServiceVideo(true);
  EXPECT_EQ(Coins(), 50);
  StepSeconds(0.5f);  // the placement refills
  PlayServiceVideo(true);
  EXPECT_EQ(Coins(), 100);
  StepSeconds(0.5f);
  PlayServiceVideo(false);
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(msg->activeSelf()) << "a skipped video shows no message";
}

TEST_F(SceneAdsTest, NoVideoShowsTheMessageForFiveSeconds) {
  Build(0.0f);
  StepSeconds(0.5f);
  LogCapture log;
  ads->Rewardedvideo();
  EXPECT_EQ(log.Count("hjk"), 1);
  EXPECT_TRUE(msg->activeSelf());
  // The two waits bracket the five seconds: at 4.9 the message is still up, and at 5.1 it is gone.
  StepSeconds(4.9f);
  EXPECT_TRUE(msg->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(msg->activeSelf());
}

TEST_F(SceneAdsTest, AFailedVideoShowsTheMessage) {
  Build();
  // The result handler is called directly, so the failure path is reached without a network having
  // to fail.
  ads->HandleShowResult(ShowResult::Failed);
  EXPECT_TRUE(msg->activeSelf());
  EXPECT_EQ(Coins(), 0);
}

TEST_F(SceneAdsTest, AnInterstitialAskedForBeforeItLoadedShowsOnceItLoads) {
  // The one-second latency means nothing has loaded when the interstitial is asked for. The
  // manager remembers the request in showAdmobInsterstitial, shows the advert when it arrives,
  // within the 1.2 seconds stepped, and clears the flag so that it shows once.
  Build(1.0f, 1.0f);
  ads->ShowInterstitail();
  EXPECT_TRUE(ads->showAdmobInsterstitial);
  StepSeconds(1.2f);
  EXPECT_TRUE(AdNetworks::Get().fullScreenShowing());
  EXPECT_FALSE(ads->showAdmobInsterstitial);
}

TEST_F(SceneAdsTest, HidingTheInterstitialInBetweenCancelsThePendingShow) {
  Build(1.0f, 1.0f);
  ads->ShowInterstitail();
  // This withdraws the wish to show but not the load itself, so the advert still arrives and stays
  // unused.
  ads->HideAdmobInterstitial();
  StepSeconds(1.2f);
  EXPECT_FALSE(AdNetworks::Get().fullScreenShowing());
  EXPECT_TRUE(ads->interstitial->IsLoaded()) << "kept for a later call";
}

TEST_F(SceneAdsTest, ASecondInitializerMakesNothingAgainButStillResetsTheTimeScale) {
  Build();
  auto* banner = ads->bannerView.get();
  auto* interstitial = ads->interstitial.get();
  // The game is frozen as if left from a pause. The second initializer must set the scale back to
  // 1 as soon as it is added, without a frame being stepped.
  engine::Time::SetTimeScale(0.0f);
  AddInitializer(Create("NextScene"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(ads->bannerView.get(), banner);
  EXPECT_EQ(ads->interstitial.get(), interstitial);
}

TEST_F(SceneAdsTest, TheMobileRewardWritesGetRewardAndAnUnreadyVideoIsAskedForAgain) {
  Build(1.0f, 1.0f);
  LogCapture log;
  ads->RequestRewardBasedVideo("scene/rewarded");
  auto* first = ads->rewardBasedVideo.get();
  // Showing too early replaces the unready request with a new one, which has its own second of
  // latency; hence the 1.2 seconds before the next try.
  ads->ShowRewardBasedVideo();
  EXPECT_EQ(log.Count("Reward based video ad is not ready yet."), 1);
  EXPECT_NE(ads->rewardBasedVideo.get(), first) << "a fresh request";
  StepSeconds(1.2f);
  ads->ShowRewardBasedVideo();
  ASSERT_TRUE(StepUntil([] { return AdNetworks::Get().fullScreenView().canClose; }, 8.0f));
  Step();  // the network's event reaches the game on the next pass of the main loop
  // The reward is stored as the text "true", not as a number. It arrives while the video is still
  // on screen, and closing is reported separately afterwards.
  EXPECT_EQ(engine::PreferenceStore::Current().GetString("GetReward"), "true");
  EXPECT_EQ(log.Count("HandleRewardBasedVideoRewarded event received for 1 reward"), 1);
  AdNetworks::Get().Close();
  Step(2);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoClosed event received"), 1);
}

TEST_F(SceneAdsTest, ItsBannersSitAtTheTopAndAsASquareAtTheBottomLeft) {
  Build();
  StepSeconds(0.5f);
  ads->showBanner();
  ads->showBigBanner();
  Step();
  EXPECT_EQ(ads->bannerView1->size().width, 200);
  EXPECT_EQ(ads->bannerView1->size().height, 200);
  EXPECT_EQ(ads->bannerView1->position(), engine::ads::AdPosition::BottomLeft);
  EXPECT_EQ(ads->bannerView->position(), engine::ads::AdPosition::Top);
  EXPECT_EQ(AdNetworks::Get().figures.bannerShows["SceneBottomLeftBanner"], 1);
}

}  // namespace
