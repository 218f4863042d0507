/*
 * Runs the loading manager against simulated time and checks when the scene activates, what the
 * progress events report and when the loading screen closes. A normal load fills a clock of about
 * 5 s, activates the scene, and closes the screen half a second later; a scene that is slower to
 * load holds the percentage at 100 until it is ready. The base fixture puts the loader in the
 * keep-alive scene and records its events in vectors that the tests read after stepping frames. A
 * derived fixture adds an ad manager, to check that an interstitial stops the clock and that the
 * banner follows the load.
 */
#include "game/core/StuntSceneManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdFixture.h"
#include "support/TestWorld.h"

namespace {

// Scenes 0..6 build at once; a test may make one of them slow to load.
class StuntLoading : public TestWorld {
 protected:
  void Configure(engine::Application& app) override {
    // The callback reads slowScene when it runs, so a derived fixture has to set that field before
    // the application registers its scenes.
    app.registerScenes = [this](engine::SceneManager& m) {
      for (int i = 0; i < kSceneCount; ++i) {
        // The index is captured by value because the builder runs after the loop has moved on.
        engine::SceneDefinition d{i, SceneName(SceneType(i)), [i](engine::Scene& s) {
                                    s.CreateObject("Marker" + std::to_string(i));
                                  }};
        // Longer than the loader's own 5 s, so the scene and not the clock decides when it
        // activates.
        if (i == slowScene) d.loadSeconds = 8.0f;
        m.Register(std::move(d));
      }
    };
  }
  void SetUp() override {
    TestWorld::SetUp();
    // The loader and its screen must outlive the scene change they carry out, hence the keep-alive
    // scene.
    engine::SceneObject& o = world().scenes().keepAliveScene().CreateObject("Loader");
    loader = &o.AddComponent<StuntSceneManager>();
    screen = &o.CreateChild("Screen");
    screen->SetActive(false);
    loader->loadingScreens.emplace_back(screen);
    // The handlers only record; the tests compare the last entry or the number of entries.
    loader->onLoading.Add([this](float p) { percents.push_back(p); });
    loader->onLoadingString.Add([this](const std::string& t) { texts.push_back(t); });
    loader->onLoadingFinished.Add([this] { ++finished; });
    Step();
  }
  bool Active(SceneType t) {
    engine::Scene* s = world().scenes().activeScene();
    return s && s->buildIndex() == int(t);
  }
  // Steps until the predicate holds; the seconds it took.
  template <class P>
  float SecondsUntil(P p, float limit = 20.0f) {
    // The limit becomes a number of frames, so a predicate that does not come true ends the loop
    // at about 20 s by default, which the callers' near checks reject. A predicate that already
    // holds gives 0.
    int frames = 0;
    while (!p() && frames < int(limit / kFrameTime)) {
      Step();
      ++frames;
    }
    return float(frames * kFrameTime);
  }

  // -1 matches no index in the registration loop, so no scene is slow by default.
  int slowScene = -1;
  StuntSceneManager* loader = nullptr;
  engine::SceneObject* screen = nullptr;
  std::vector<float> percents;
  std::vector<std::string> texts;
  int finished = 0;
};

TEST_F(StuntLoading, AFastSceneActivatesAfterTheLoadingTimeAndTheScreenClosesHalfASecondLater) {
  loader->sceneToLoad = SceneType::Feed;
  loader->LoadScene();
  EXPECT_TRUE(loader->IsLoading());
  EXPECT_TRUE(screen->activeSelf());
  float active = SecondsUntil([&] { return Active(SceneType::Feed); });
  EXPECT_NEAR(active, 5.0f, 0.1f);
  EXPECT_TRUE(screen->activeSelf());
  // Counted from activation and not from the request, so the whole sequence takes about 5.5 s.
  float closed = SecondsUntil([&] { return !screen->activeSelf(); });
  EXPECT_NEAR(closed, 0.5f, 0.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(percents.back(), 100.0f);
  EXPECT_EQ(texts.back(), "100");
}

// The grooming scene takes 8 s to load.
class SlowSceneLoading : public StuntLoading {
 protected:
  // Done in the constructor because SetUp, and the registration with it, runs later.
  SlowSceneLoading() { slowScene = int(SceneType::Grooming); }
};

TEST_F(SlowSceneLoading, ASlowSceneHoldsAtOneHundredUntilItHasLoaded) {
  loader->sceneToLoad = SceneType::Feed;  // no interstitial
  loader->LoadScene(int(SceneType::Grooming));
  // Just past the 5 s clock, while the scene still needs about 2.95 s more.
  StepSeconds(5.05f);
  EXPECT_FALSE(loader->IsLoading()) << "the loading stretch is over";
  EXPECT_EQ(texts.back(), "100");
  std::size_t shown = texts.size();
  EXPECT_FALSE(Active(SceneType::Grooming));
  float active = SecondsUntil([&] { return Active(SceneType::Grooming); });
  // 5.05 s already stepped plus about 2.95 s of waiting gives the scene's 8 s. The wait runs
  // alongside the clock and is not added to it, which would give 13 s.
  EXPECT_NEAR(5.05f + active, 8.0f, 0.15f);
  EXPECT_EQ(texts.size(), shown) << "the percentage stopped at 100";
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_NEAR(SecondsUntil([&] { return !screen->activeSelf(); }), 0.5f, 0.1f);
}

TEST_F(StuntLoading, HalfWayThroughReportsFifty) {
  loader->sceneToLoad = SceneType::Feed;
  loader->LoadScene();
  // Half of the 5 s clock: 2.5 / 5 * 100 = 50.
  StepSeconds(2.5f);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 50.0f);
  EXPECT_EQ(texts.back(), "50");
}

TEST_F(StuntLoading, ASecondRequestWhileLoadingIsDropped) {
  loader->sceneToLoad = SceneType::Feed;
  loader->LoadScene();
  StepSeconds(1.0f);
  loader->LoadScene(int(SceneType::Treat));
  // Seven seconds in all. The first load is over at about 5.5 s, and a load restarted by the
  // second request at 1 s would have ended at about 6.5 s, so Treat would be showing by now if the
  // request had counted.
  StepSeconds(6.0f);
  EXPECT_TRUE(Active(SceneType::Feed));
  EXPECT_EQ(finished, 1);
}

TEST_F(StuntLoading, AMissingSceneLogsOneErrorAndShowsNothing) {
  LogCapture log;
  // Registered indices run from 0 to 6. Both ways of asking, by index and by name, are refused
  // before the advert call, so no "adscalling" line appears.
  loader->LoadScene(42);
  loader->LoadScene(std::string("NoSuchScene"));
  EXPECT_EQ(log.Count("no scene with build index 42"), 1);
  EXPECT_EQ(log.Count("no scene named 'NoSuchScene'"), 1);
  EXPECT_EQ(log.Count("adscalling"), 0);
  EXPECT_FALSE(loader->IsLoading());
  // One more frame, to show that the refused requests did not open the screen late.
  Step();
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(StuntLoading, EveryLoadLogsAdscallingAndTheSceneBuildTime) {
  LogCapture log;
  loader->sceneToLoad = SceneType::Feed;
  loader->LoadScene();
  // Long enough for activation at about 5 s and the closing of the screen half a second later.
  StepSeconds(5.6f);
  EXPECT_EQ(log.Count("adscalling"), 1);
  EXPECT_EQ(log.Count("Scene Feed built in"), 1);
}

TEST_F(StuntLoading, TheFakeLoadSwitchesObjectsWithoutAChangeOfScene) {
  engine::SceneObject& before = Create("Before");
  engine::SceneObject& after = Create("After");
  after.SetActive(false);
  loader->SetObjsToDeload({&before});
  loader->SetObjsToLoad({&after});
  loader->LoadObjects();
  Step();
  EXPECT_FALSE(before.activeSelf());
  // The old objects go at the start, but the new ones wait until the clock has run out.
  EXPECT_FALSE(after.activeSelf());
  EXPECT_TRUE(screen->activeSelf());
  StepSeconds(5.1f);
  EXPECT_TRUE(after.activeSelf());
  // At about 5.1 s the screen is already closed, so the fake load has no half-second tail like a
  // real one.
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_EQ(world().scenes().activeScene(), &scene());
}

// Times whose percentage is exact in binary, so the halves are real halves.
struct PercentCase {
  const char* name;
  float time;
  int percent;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class LoadingPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadingPercent, RoundsHalvesToEvenAndStaysWithinRange) {
  EXPECT_EQ(StuntSceneManager::Percent(GetParam().time, 5.0f), GetParam().percent);
}

// Worked through with the 5 s total: 0.625 gives 12.5 and rounds to 12, 1.875 gives 37.5 and
// rounds to 38, 0.125 gives 2.5 and rounds to 2. 7 s would be 140 and is capped at 100.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingPercent,
                         ::testing::Values(PercentCase{"Start", 0.0f, 0}, PercentCase{"TwelveAndAHalfDown", 0.625f, 12},
                                           PercentCase{"ThirtySevenAndAHalfUp", 1.875f, 38},
                                           PercentCase{"TwoAndAHalfToTwo", 0.125f, 2},
                                           PercentCase{"Fifty", 2.5f, 50}, PercentCase{"Over", 7.0f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- With adverts -----------------------------------------------------------------------------

class StuntLoadingWithAds : public StuntLoading {
 protected:
  void SetUp() override {
    StuntLoading::SetUp();
    ads = &ad_testing::BuildAdManager(scene());
    StepSeconds(0.5f);  // the interstitial has loaded
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // loaded interstitial.
    ASSERT_TRUE(ads->admobAds()->IsInterstitialAdReady());
  }
  Game::Ads::AdManager* ads = nullptr;
};

struct TargetCase {
  const char* name;
  SceneType target;
  bool interstitial;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class InterstitialByTarget : public StuntLoadingWithAds, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(InterstitialByTarget, OnlyScenesPastTheFeedingSceneGetAnInterstitial) {
  loader->sceneToLoad = GetParam().target;
  loader->LoadScene();
  Step(2);
  EXPECT_EQ(engine::ads::AdNetworks::Get().fullScreenShowing(), GetParam().interstitial);
  // The network and the manager each keep their own view of the advert, and the two have to agree.
  EXPECT_EQ(ads->isDisplayingFullScreenAd(), GetParam().interstitial);
}

// Feed and Treat are the cases on either side of the rule: Feed gets no advert, Treat does.
INSTANTIATE_TEST_SUITE_P(Targets, InterstitialByTarget,
                         ::testing::Values(TargetCase{"MainMenu", SceneType::MainMenu, false},
                                           TargetCase{"Feed", SceneType::Feed, false},
                                           TargetCase{"Treat", SceneType::Treat, true},
                                           TargetCase{"Gameplay", SceneType::Gameplay, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntLoadingWithAds, TheClockStandsStillUnderAnInterstitial) {
  loader->sceneToLoad = SceneType::Treat;
  loader->LoadScene();
  Step(2);
  ASSERT_TRUE(ads->isDisplayingFullScreenAd());
  // Taken while the advert is up, so the 2 s stepped next must leave it unchanged.
  float at = loader->loadingTime;
  StepSeconds(2.0f);
  EXPECT_EQ(loader->loadingTime, at) << "no progress while the advert covers the screen";
  StepSeconds(1.1f);  // the close button is up
  ASSERT_TRUE(engine::ads::AdNetworks::Get().Close());
  Step(2);
  EXPECT_FALSE(ads->isDisplayingFullScreenAd());
  float closedAt = loader->loadingTime;
  // Clock time gained before the advert closed plus the time still needed must come to about 5 s.
  // With 0.1 s on the clock at closing, for example, more than 4.8 s must follow, so time under
  // the advert earns nothing.
  EXPECT_GT(SecondsUntil([&] { return Active(SceneType::Treat); }) + closedAt, 4.9f);
  EXPECT_NEAR(SecondsUntil([&] { return !screen->activeSelf(); }), 0.5f, 0.1f);
}

TEST_F(StuntLoadingWithAds, TheBigBannerShowsDuringTheLoadAndHidesAtActivation) {
  loader->sceneToLoad = SceneType::Feed;
  loader->LoadScene();
  Step();
  EXPECT_TRUE(ads->admobAds()->BigBanner->isVisible());
  // Between activation at about 5 s and the closing of the screen at about 5.5 s, so the banner is
  // shown to go with the activation and not with the screen.
  StepSeconds(5.1f);
  EXPECT_FALSE(ads->admobAds()->BigBanner->isVisible());
}

}  // namespace
