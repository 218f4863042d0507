// The services every scene stands on, as the game sets them up from its content: the loading
// screens, the adverts around a load, the scripted player's hand on them, and the run's figures.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobAds.h"
#include "game/core/SceneType.h"
#include "game/core/StuntSceneManager.h"
#include "scenes/SceneServices.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/loading/LoadingScreens.h"
#include "game/toolkit/utilities/RandonUIPanel.h"
#include "support/TestWorld.h"

namespace {

using engine::ads::AdNetworks;

// The two flags are read in MakeOptions, so a derived fixture sets them in its constructor: gtest
// constructs the fixture before it calls SetUp, where setting them would come after the options
// are needed.
class SceneServicesTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();  // the game's content
    o.autoplay = autoplay;
    o.noAds = noAds;
    return o;
  }
  void SetUp() override {
    TestWorld::SetUp();
    // The services go in before the loader is fetched, as every test below works through that one
    // instance.
    scenes::AddSceneServices(world());
    loader = StuntSceneManager::Instance();
    StepSeconds(3.0f);  // every advert has answered
  }
  // Loads the Feed scene (no interstitial) or the Treat scene (one) through the game's loader.
  void LoadThroughTheLoader(SceneType target) {
    loader->sceneToLoad = target;
    // Index 0 keeps the helper in step with TipShown and the tests, which look at
    // loadingScreens[0].
    loader->currentLoadingIndex = 0;
    loader->LoadScene();
  }
  std::string TipShown() {
    auto* view = loader->loadingScreens[0]->GetComponent<scenes::LoadingScreenView>();
    return view->TipShown();
  }
  bool autoplay = false;
  bool noAds = false;
  StuntSceneManager* loader = nullptr;
};

TEST_F(SceneServicesTest, TheLoadingTimeOfTheContentIsUsedAndTheComponentKeepsItsOwnDefault) {
  // A component built on its own holds 5 seconds while the loader in the world holds 2, so the
  // second check passes only if the content's value replaced the default.
  EXPECT_EQ(StuntSceneManager().consistentLoadingTime, 5.0f);
  EXPECT_EQ(loader->consistentLoadingTime, 2.0f);
}

TEST_F(SceneServicesTest, EachLoadShowsItsScreenWithOneRandomTipAndAHorseOfTheStable) {
  // Frames someone will see (a screenshot to write): the stable's pictures are drawn for them.
  engine::RenderSystem::Current()->RequestScreenshot(dataDir() / "later.png", 1000000);
  LoadThroughTheLoader(SceneType::Feed);
  Step();
  engine::SceneObject& screen = *loader->loadingScreens[0];
  EXPECT_TRUE(screen.activeInHierarchy());
  // The tip is read while the screen is still up, then kept as the first entry of the set that
  // later loads add to.
  std::string first = TipShown();
  auto* view = screen.GetComponent<scenes::LoadingScreenView>();
  EXPECT_TRUE(view->portrait->sprite) << "a picture of a stable horse";
  EXPECT_FALSE(view->portraitName->text().empty());
  ASSERT_TRUE(StepUntil([&] { return !screen.activeSelf(); }, 4.0f));
  EXPECT_EQ(first.rfind("Tip: ", 0), 0u) << first;
  // Every load deals one tip at random; over a few loads more than one comes up.
  std::set<std::string> seen{first};
  // Seven of these loads run to their end. The eighth is left running, because the percentage
  // checks at the end need a load that has just begun.
  for (int load = 0; load < 8; ++load) {
    LoadThroughTheLoader(SceneType::Feed);
    int up = 0;
    // activeSelf() adds 0 or 1, so the sum is the number of tip panels switched on; a panel left
    // over from the previous load would make it 2.
    for (auto& tip : view->tips->RandomUIPanels) up += tip->activeSelf();
    EXPECT_EQ(up, 1);
    seen.insert(TipShown());
    if (load < 7) {
      ASSERT_TRUE(StepUntil([&] { return !screen.activeSelf(); }, 4.0f));
    }
  }
  EXPECT_GT(seen.size(), 1u);
  // No frame has been stepped since the eighth LoadScene, so the text must already be back at zero
  // and not show the last load's figure.
  EXPECT_EQ(view->percent->text(), "0%");
  StepSeconds(1.0f);  // half of the content's two seconds
  EXPECT_EQ(view->percent->text(), "50%");
}

TEST_F(SceneServicesTest, OnlyTheChosenLoadingScreenShows) {
  ASSERT_GE(loader->loadingScreens.size(), 2u);
  loader->sceneToLoad = SceneType::Feed;
  // Set by hand because LoadThroughTheLoader would put the index back to 0.
  loader->currentLoadingIndex = 1;
  loader->LoadScene();
  Step();
  EXPECT_FALSE(loader->loadingScreens[0]->activeSelf());
  EXPECT_TRUE(loader->loadingScreens[1]->activeSelf());
}

class AutoplayedServices : public SceneServicesTest {
 protected:
  AutoplayedServices() { autoplay = true; }
};

TEST_F(AutoplayedServices, TheScriptedPlayerClosesTheInterstitialAndTheReportCountsIt) {
  LoadThroughTheLoader(SceneType::Treat);
  Step(2);
  ASSERT_TRUE(AdNetworks::Get().fullScreenShowing());
  // The test itself presses nothing here; with autoplay on, the advert has to go away within 6
  // seconds.
  ASSERT_TRUE(StepUntil([] { return !AdNetworks::Get().fullScreenShowing(); }, 6.0f)) << "closed by the player";
  ASSERT_TRUE(StepUntil([&] { return !loader->loadingScreens[0]->activeSelf(); }, 4.0f));
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), int(SceneType::Treat));
  std::string report = scenes::ReportJson(app());
  // Matches the whole ads block as text, so a changed key, order or space fails as surely as a
  // wrong count.
  EXPECT_NE(report.find("\"ads\": {\"interstitialsShown\": 1, \"rewardedShown\": 0, \"rewardedFinished\": 0, "
                        "\"rewardsDelivered\": 0, \"bannerShows\": {\"BigBanner\": 1}}"),
            std::string::npos)
      << report;
}

TEST_F(AutoplayedServices, TheScriptedPlayerWatchesARewardedVideoToTheEnd) {
  auto* ads = Game::Ads::AdManager::Instance();
  int granted = 0;
  ads->OnUserEarnedReward = [&] { ++granted; };
  ads->ShowRewardedAds();
  ASSERT_TRUE(StepUntil([] { return AdNetworks::Get().fullScreenShowing(); }, 1.0f));
  ASSERT_TRUE(StepUntil([] { return !AdNetworks::Get().fullScreenShowing(); }, 10.0f));
  // Two more frames leave room for a reward that arrives after the video has left the screen.
  Step(2);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(AdNetworks::Get().figures.rewardedFinished, 1);
  EXPECT_EQ(AdNetworks::Get().figures.rewardsDelivered, 1);
}

class NoAdsServices : public SceneServicesTest {
 protected:
  NoAdsServices() { noAds = true; }
};

TEST_F(NoAdsServices, ALoadShowsNoAdvertButRewardedVideosStillPlay) {
  auto* ads = Game::Ads::AdManager::Instance();
  EXPECT_FALSE(ads->adsEnabled());
  LoadThroughTheLoader(SceneType::Treat);
  Step(2);
  EXPECT_FALSE(AdNetworks::Get().fullScreenShowing());
  // With adverts off the banner is not even created, whereas the autoplayed Treat load reports
  // BigBanner shown once.
  EXPECT_EQ(ads->admobAds()->BigBanner, nullptr);
  ASSERT_TRUE(StepUntil([&] { return !loader->loadingScreens[0]->activeSelf(); }, 4.0f));
  EXPECT_TRUE(ads->IsRewardedAdAvailable());
}

}  // namespace
