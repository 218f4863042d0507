// The level list and its buttons, the entry-cost panel in front of them, and the scene loader's
// operations on the menus' scene manager.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/ads/AdFixture.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/StuntLevelSelection.h"
#include "game/levels/StuntSceneLoader.h"
#include "game/racing/ChampionshipStarter.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceFixture.h"

namespace {

using BRIXTOOLS::LevelManagement::LevelData;
using BRIXTOOLS::LevelManagement::LevelsData;
using engine::SceneObject;

// The race fixture with marker scenes, a scene manager that outlives scene loads and one loading
// screen. Its builders make a level list of a chosen size and the buttons for it.
class LevelListTest : public race_fixture::RaceFixture {
 protected:
  void Configure(engine::Application& app) override {
    // Registers a nearly empty scene for each SceneType, with the enum's value as build index, so
    // a load can be checked by index without real content. The inner lambda copies i, since it
    // runs after the loop has ended.
    app.registerScenes = [](engine::SceneManager& m) {
      for (int i = 0; i < kSceneCount; ++i)
        m.Register({i, SceneName(SceneType(i)), [i](engine::Scene& s) { s.CreateObject("Marker" + std::to_string(i)); }});
    };
  }
  void SetUp() override {
    RaceFixture::SetUp();
    // The manager goes in the scene that is kept alive, so the pointers to it and to its screen
    // stay good when a test loads another scene.
    SceneObject& o = world().scenes().keepAliveScene().CreateObject("Loader");
    manager = &o.AddComponent<StuntSceneManager>();
    screen = &o.CreateChild("Screen");
    // Hidden at the start, so a test that finds it active knows that the call under test raised
    // it.
    screen->SetActive(false);
    manager->loadingScreens.emplace_back(screen);
    // The number is static and would otherwise carry over from one test to the next.
    AnalyticsEventCollector::AnalyticsLevel = 0;
  }
  // `count` levels, the first `unlocked` of them open.
  LevelsData& Levels(int count, int unlocked) {
    auto list = std::make_unique<LevelsData>();
    list->SetName("TestLevels");
    for (int i = 0; i < count; ++i) {
      auto level = std::make_unique<LevelData>();
      level->SetName("TestLevel" + std::to_string(i));
      level->levelName = "Level " + std::to_string(i + 1);
      level->isUnlocked = i < unlocked;
      level->healthCost = 20;
      level->loveCost = 10;
      level->energyCost = 5;
      // The library takes ownership of the level and the list only refers to it. Add returns the
      // base type, hence the cast back to the type just made.
      list->levels.emplace_back(static_cast<LevelData*>(&app().assets().Add(std::move(level))));
    }
    return static_cast<LevelsData&>(app().assets().Add(std::move(list)));
  }
  // The list and one button per level, each with three stars (and a lock when `locks`).
  StuntLevelSelection& List(LevelsData& levels, bool locks = true) {
    // The list and its buttons are wired up inside one batch and a frame is stepped before
    // returning, so callers see the buttons as their first update leaves them. Level data such as
    // highScore must therefore be set before calling List.
    world().BeginBatch();
    SceneObject& o = Create("LevelList");
    auto& list = o.AddComponent<StuntLevelSelection>();
    list.levelsData = levels;
    for (int i = 0; i < levels.count(); ++i) {
      SceneObject& b = o.CreateChild("Level");
      b.AddComponent<engine::ScreenRect>();
      b.AddComponent<engine::Button>();
      auto& ui = b.AddComponent<StuntLevelUI>();
      ui.levelDataIndex = i;
      ui.levelData = levels.levels[std::size_t(i)];
      if (locks) ui.lockedStatusObj = b.CreateChild("Lock");
      for (int s = 0; s < 3; ++s) {
        ui.stars.emplace_back(&b.CreateChild("Star"));
        // Stars start dark, so a lit one was lit by the button's own update.
        ui.stars.back()->SetActive(false);
      }
      list.levelsUI.emplace_back(&ui);
    }
    world().EndBatch();
    Step();
    return list;
  }
  std::vector<bool> Stars(const StuntLevelUI& ui) {
    std::vector<bool> on;
    // Reads each star's own flag, which does not depend on whether its parents are active.
    for (auto& s : ui.stars) on.push_back(s->activeSelf());
    return on;
  }

  StuntSceneManager* manager = nullptr;
  SceneObject* screen = nullptr;
};

TEST_F(LevelListTest, AButtonShowsAsManyStarsAsTheBestResultAndLeavesTheOthersAsTheyWere) {
  LevelsData& levels = Levels(2, 2);
  levels.levels[0]->highScore = 2;
  // The count stops at the three stars there are instead of running past the end of the vector.
  levels.levels[1]->highScore = 7;  // more than the button has stars
  auto& list = List(levels);
  EXPECT_EQ(Stars(*list.levelsUI[0]), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Stars(*list.levelsUI[1]), (std::vector<bool>{true, true, true}));
  // Lights the third star by hand although the result is 2. The update only switches stars on, so
  // a button reused for a lower result would keep its old stars.
  list.levelsUI[0]->stars[2]->SetActive(true);
  list.levelsUI[0]->UpdateUI();
  EXPECT_TRUE(list.levelsUI[0]->stars[2]->activeSelf()) << "stars beyond the result are not switched off";
}

TEST_F(LevelListTest, ALockedLevelIsNotInteractableWithOrWithoutALockOverlay) {
  LevelsData& levels = Levels(2, 1);
  auto& withLock = List(levels, true);
  EXPECT_FALSE(withLock.levelsUI[0]->lockedStatusObj->activeSelf());
  EXPECT_TRUE(withLock.levelsUI[0]->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(withLock.levelsUI[1]->lockedStatusObj->activeSelf());
  EXPECT_FALSE(withLock.levelsUI[1]->GetComponent<engine::Button>()->interactable);
  // A second set of buttons over the same levels, this time with no lock object. The button must
  // be disabled all the same, and the empty reference must be tolerated.
  auto& without = List(levels, false);
  EXPECT_FALSE(without.levelsUI[1]->GetComponent<engine::Button>()->interactable);
}

TEST_F(LevelListTest, AButtonWithoutALevelIsLeftAsItWasMade) {
  LevelsData& levels = Levels(1, 1);
  auto& list = List(levels);
  StuntLevelUI& ui = *list.levelsUI[0];
  ui.levelData = nullptr;
  // Off is the opposite of what an open level's button gets, so an update that did not stop at the
  // missing level would show here.
  ui.GetComponent<engine::Button>()->interactable = false;
  ui.UpdateUI();
  EXPECT_FALSE(ui.GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(ui.lockedStatusObj->activeSelf());
}

TEST_F(LevelListTest, ChoosingALevelBeyondTheListClampsToTheLastAndRaisesTheRaceLoadingScreen) {
  LevelsData& levels = Levels(5, 5);
  auto& list = List(levels);
  // Leftovers of an earlier object swap, set on purpose: choosing a level must clear the flag and
  // put the screen index back to 0.
  manager->isFakeLoading = true;
  manager->currentLoadingIndex = 3;
  list.SetCurrentLevelIndex(7);
  // The selection keeps the number it was asked for, while the level list clamps it: five levels,
  // so 7 becomes 4.
  EXPECT_EQ(list.currentLevelIndex, 7);
  EXPECT_EQ(levels.CurrentLevelIndex, 4);
  EXPECT_FALSE(manager->isFakeLoading);
  EXPECT_EQ(manager->sceneToLoad, SceneType::Gameplay);
  EXPECT_EQ(manager->currentLoadingIndex, 0);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(manager->IsLoading()) << "the load waits for what the shown screen starts";
}

TEST_F(LevelListTest, StartingALevelCarriesItsNumberToTheAnalyticsAndALockedOneDoesNothing) {
  LevelsData& levels = Levels(3, 2);
  auto& list = List(levels);
  // The locked button goes first, while the number is still 0 and the screen still hidden, so any
  // effect it had would be seen.
  list.levelsUI[2]->LoadLevel();
  EXPECT_EQ(AnalyticsEventCollector::AnalyticsLevel, 0);
  EXPECT_FALSE(screen->activeSelf());
  list.levelsUI[1]->LoadLevel();
  // The number sent is the index counted from 0, not the one in the level's name, which here is
  // Level 2.
  EXPECT_EQ(AnalyticsEventCollector::AnalyticsLevel, 1);
  EXPECT_EQ(levels.CurrentLevelIndex, 1);
}

// ---- the entry-cost panel ------------------------------------------------------------------------

class ChampionshipTest : public LevelListTest {
 protected:
  // Builds the cost panel with its three cost texts and the popup for an unfit horse, under a body
  // that starts hidden. The body has to stay the first child, since the test checks the panel
  // through child(0).
  Game::ChampionshipStarter& Starter() {
    world().BeginBatch();
    SceneObject& o = Create("Starter");
    auto& s = o.AddComponent<Game::ChampionshipStarter>();
    SceneObject& body = o.CreateChild("Body");
    body.SetActive(false);
    // Makes one cost text under the body. It captures the body by reference, which is fine because
    // it is used only inside this function.
    auto text = [&](const char* name) {
      SceneObject& t = body.CreateChild(name);
      t.AddComponent<engine::ScreenRect>();
      return engine::Ref<engine::Text>(&t.AddComponent<engine::Text>());
    };
    s.healthCost = text("Health");
    s.loveCost = text("Love");
    s.energyCost = text("Energy");
    s.notFitPopUp = body.CreateChild("NotFit");
    s.notFitPopUp->SetActive(false);
    world().EndBatch();
    return s;
  }
};

TEST_F(ChampionshipTest, AHorseWithExactlyTheCostsEntersAndIsLeftWithNothing) {
  Game::PlayerHorse& horse = MakeStable(1);
  LevelsData& levels = Levels(1, 1);
  auto& list = List(levels);
  auto& starter = Starter();
  Game::RacerDataSO& h = *horse.racerData;
  // Exactly the costs that Levels gives each level, 20, 10 and 5, so this is the lowest horse that
  // may enter. A comparison that asked for more than the cost would fail here.
  h.SetHealth(20);
  h.SetLove(10);
  h.horseData.energy = 5;
  // With this flag a click opens the cost panel instead of starting the level. The horse pays
  // later, in StartChampionShip.
  list.levelsUI[0]->useChampionshipStarter = true;
  list.levelsUI[0]->OnLevelClicked();
  EXPECT_TRUE(starter.sceneObject().child(0).activeSelf());
  EXPECT_EQ(starter.healthCost->text(), "20");
  starter.StartChampionShip();
  EXPECT_EQ(h.health(), 0);
  EXPECT_EQ(h.love(), 0);
  EXPECT_EQ(h.energy(), 0);
  EXPECT_TRUE(screen->activeSelf());
}

TEST_F(ChampionshipTest, AHorseShortOfAnyCostGetsThePopupAndPaysNothing) {
  Game::PlayerHorse& horse = MakeStable(1);
  LevelsData& levels = Levels(1, 1);
  auto& list = List(levels);
  auto& starter = Starter();
  Game::RacerDataSO& h = *horse.racerData;
  h.SetHealth(80);
  h.SetLove(80);
  // One below the cost of 5, with health and love well above theirs. That those two stay at 80
  // shows that the three costs are checked together before any is taken.
  h.horseData.energy = 4;
  // Opens the panel directly for the button, without going through a click.
  starter.Show(list.levelsUI[0].get());
  starter.StartChampionShip();
  EXPECT_TRUE(starter.notFitPopUp->activeSelf());
  EXPECT_EQ(h.health(), 80);
  EXPECT_EQ(h.love(), 80);
  EXPECT_EQ(h.energy(), 4);
  EXPECT_FALSE(screen->activeSelf());
}

// ---- the scene loader ----------------------------------------------------------------------------

TEST_F(LevelListTest, TheNextSceneAfterTheGroomingSceneIsThePaddock) {
  // Makes the grooming scene active at once, since the next scene is worked out from the one the
  // loader is in.
  world().scenes().LoadNow(int(SceneType::Grooming));
  auto& loader = world().scenes().activeScene()->CreateObject("SceneLoader").AddComponent<StuntSceneLoader>();
  loader.loadingIndex = 0;
  loader.LoadNextScene();
  EXPECT_TRUE(manager->IsLoading());
  // Index 4 is the paddock's, as the next line confirms. The wait is capped at ten seconds so that
  // a load that never ends fails the test instead of hanging it. The loader belongs to the scene
  // being replaced, so it is not used after this.
  StepUntil([&] { return world().scenes().activeScene()->buildIndex() == 4; }, 10.0f);
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), int(SceneType::PadockCleanUp));
}

TEST_F(LevelListTest, ACareSceneLoadSetsTheTargetAndRaisesTheScreenAndLoadStartsIt) {
  auto& loader = Create("SceneLoader").AddComponent<StuntSceneLoader>();
  // A flag left from an object swap; if it stayed set, the load would swap objects instead of
  // changing the scene.
  manager->isFakeLoading = true;
  loader.LoadFeed();
  EXPECT_EQ(manager->sceneToLoad, SceneType::Feed);
  EXPECT_FALSE(manager->isFakeLoading);
  EXPECT_TRUE(screen->activeSelf());
  // Choosing the scene only sets the target and shows the screen. The load itself needs a separate
  // call to Load.
  EXPECT_FALSE(manager->IsLoading());
  loader.Load();
  EXPECT_TRUE(manager->IsLoading());
}

TEST_F(LevelListTest, AShownLoadingScreenStartsTheLoadItIsBoundTo) {
  auto& loader = Create("SceneLoader").AddComponent<StuntSceneLoader>();
  auto& shown = screen->AddComponent<LoadingScreenShown>();
  // Bound before LoadTreat, because that call raises the screen. The whole path then runs from one
  // call: target set, screen shown, onShown raised, Load started.
  shown.onShown.Add(&loader, &StuntSceneLoader::Load);
  loader.LoadTreat();
  EXPECT_TRUE(manager->IsLoading());
  EXPECT_EQ(manager->sceneToLoad, SceneType::Treat);
}

TEST_F(LevelListTest, AnObjectSwapBehindTheLoadingScreenChangesNoScene) {
  auto& loader = Create("SceneLoader").AddComponent<StuntSceneLoader>();
  SceneObject& before = Create("Before");
  SceneObject& after = Create("After");
  after.SetActive(false);
  loader.objsToDeLoad = {&before};
  loader.objsToLoad = {&after};
  // Like a scene choice this only prepares, but it sets the fake flag, which makes Load swap the
  // two lists of objects.
  loader.LoadObjectsWithFakeLoading();
  EXPECT_TRUE(manager->isFakeLoading);
  loader.Load();
  // The old objects go off as soon as Load is called. The new ones come on later, and by then the
  // screen is down again.
  EXPECT_FALSE(before.activeSelf());
  StepUntil([&] { return after.activeSelf(); }, 10.0f);
  EXPECT_TRUE(after.activeSelf());
  EXPECT_FALSE(screen->activeSelf());
}

class LoaderWithAds : public LevelListTest {
 protected:
  void SetUp() override {
    LevelListTest::SetUp();
    ads = &ad_testing::BuildAdManager(scene());
    StepSeconds(0.5f);  // the interstitial has loaded
    // Without a loaded advert the test below could not tell a withheld interstitial from one that
    // was not ready. A failed assertion in SetUp also keeps the test body from running.
    ASSERT_TRUE(ads->admobAds()->IsInterstitialAdReady());
  }
  Game::Ads::AdManager* ads = nullptr;
};

TEST_F(LoaderWithAds, TheMainMenuGetsAnInterstitialOnlyWhenTheLastTargetWasTheRace) {
  auto& loader = Create("SceneLoader").AddComponent<StuntSceneLoader>();
  // LoadMainMenu looks at the previous target before overwriting it with MainMenu, so the target
  // is what decides about the advert. The case without one comes first, while no advert is on
  // screen yet.
  manager->sceneToLoad = SceneType::Feed;
  loader.LoadMainMenu();
  Step();
  EXPECT_FALSE(engine::ads::AdNetworks::Get().fullScreenShowing());
  EXPECT_EQ(manager->sceneToLoad, SceneType::MainMenu);
  // Has to be set again, since the first call left MainMenu as the target.
  manager->sceneToLoad = SceneType::Gameplay;
  loader.LoadMainMenu();
  Step();
  EXPECT_TRUE(engine::ads::AdNetworks::Get().fullScreenShowing());
  EXPECT_EQ(manager->sceneToLoad, SceneType::MainMenu);
  EXPECT_TRUE(screen->activeSelf());
}

}  // namespace
