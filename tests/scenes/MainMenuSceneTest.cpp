// The MainMenu scene on the game's own content: the first-run tutorial, keyboard-only play from the
// hub into a race and back through the loader, the analytics of each press, the stable's purchase
// kept across a restart, and every label fitting its box at several window sizes.

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "engine/input/Input.h"
#include "engine/packages/analytics/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/SceneType.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/StuntSceneLoader.h"
#include "game/racing/ChampionshipStarter.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/HorseSelection.h"
#include "game/stable/TabGroup.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/loading/SceneLoaderSetUp.h"
#include "scenes/mainmenu/Greeting.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"
#include "support/TestWorld.h"
#include "support/UIRects.h"

namespace {

using engine::Input;
using testing_support::Overlap;
using engine::Key;
using scenes::MenuFlow;

// Each test starts on a freshly loaded menu with the greeting marked as seen and the tutorial's
// first step still open, so a test about the hub itself calls ReadTutorial() first. Tests drive
// the menu by simulated keys and taps, by direct calls on the flow or by Click(), then step the
// world so the scene can react. They read the outcome from live objects looked up by type or name,
// and from the stored preferences after Restart().
class MainMenuSceneTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    return o;
  }
  void SetUp() override {
    TestWorld::SetUp();
    // The keeper's greeting has its own tests (mainmenu/GreetingTest.cpp); these start after it.
    app().store().SetInt(scenes::kGreetingSeenKey, 1);
    // Opened last, after the greeting key is in the store, so the menu never loads with the
    // greeting still unseen.
    OpenMenu();
  }
  void TearDown() override {
    // A static outlives the world, and reading the tutorial leaves it at 1. Without the reset, the
    // next test in the same process would not begin as a first run.
    TutorialManager::tutorialcountOthergame = 0;
    TestWorld::TearDown();
  }
  void OpenMenu() {
    world().scenes().LoadNow(int(SceneType::MainMenu));
    Step(2);
  }
  // Holds the key for one step and leaves it up for another. Two calls in a row with the same key
  // therefore count as two presses, not one long hold.
  void Press(Key key) {
    Input::SimulateKey(key, true);
    Step();
    Input::SimulateKey(key, false);
    Step();
  }
  // With nothing focused the result is "-", so a comparison fails with a readable name instead of
  // dereferencing null.
  std::string Focused() {
    engine::Button* b = Find<scenes::ui::MenuNavigator>().focused();
    return b ? b->sceneObject().name() : "-";
  }
  // False while no scene is active, which lets it serve as a StepUntil condition during a scene
  // change.
  bool Active(SceneType t) {
    engine::Scene* s = world().scenes().activeScene();
    return s && s->buildIndex() == int(t);
  }
  std::string AnalyticsFile() {
    // Flushed first so that events still held by the writer are in the file when it is read. If
    // the file cannot be opened the text is empty, and the searches in it fail.
    if (auto* w = engine::analytics::AnalyticsWriter::Find()) w->Flush();
    std::ifstream f(dataDir() / "analytics.jsonl");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Through the tutorial's three steps with the Enter key.
  void ReadTutorial() {
    // Works only while the tutorial is open and its button has the focus. Once it is finished the
    // focus is on Race, and a further Enter would leave the hub.
    for (int i = 0; i < 3; ++i) Press(Key::Return);
  }
  MenuFlow& flow() { return Find<MenuFlow>(); }
  Game::GameManager& wallet() { return *Game::QuietInstance<Game::GameManager>(); }
};

TEST_F(MainMenuSceneTest, AFirstRunShowsTheTutorialOverTheHubAndItStaysFinished) {
  EXPECT_TRUE(Active(SceneType::MainMenu));
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Hub);
  auto& tutorial = Find<TutorialManager>();
  ASSERT_GE(tutorial.panelinfo.size(), 3u);
  EXPECT_TRUE(tutorial.panelinfo[0].Panel->activeSelf());
  EXPECT_EQ(Focused(), "Next") << "the open step owns the keys";
  for (auto& badge : tutorial.imgnew.newimg) EXPECT_TRUE(badge->activeSelf());
  ReadTutorial();
  EXPECT_EQ(TutorialManager::tutorialcountOthergame, 1);
  EXPECT_EQ(Focused(), "Race");
  // The finished state has to survive the restart: the panel checked below is the one that was
  // open on the first run.
  Restart();
  OpenMenu();
  EXPECT_FALSE(Find<TutorialManager>().panelinfo[0].Panel->activeSelf());
}

TEST_F(MainMenuSceneTest, TheKeyboardAloneTakesThePlayerFromTheHubIntoTheFirstLevelAndEachPressIsReported) {
  ReadTutorial();
  Game::RacerDataSO& horse = *wallet().playerHorse->racerData;
  int health = horse.health();
  Press(Key::Return);  // Race
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Modes);
  // Escape goes back one screen, and the hub must give the focus back to Race, because the next
  // two presses rely on it to reach the level list.
  Press(Key::Escape);
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Hub);
  Press(Key::Return);
  Press(Key::Return);  // Story
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Levels);
  EXPECT_EQ(Focused(), "Level1");
  Press(Key::Right);
  EXPECT_EQ(Focused(), "Back") << "the locked levels are passed over";
  // Focus is on Back after the step to the right, so Up has to return it to Level1 before Enter
  // can open the entry panel.
  Press(Key::Up);
  Press(Key::Return);  // the first level: the entry-cost panel
  EXPECT_EQ(Focused(), "Confirm");
  Press(Key::Return);
  EXPECT_LT(horse.health(), health) << "the entry was paid";
  ASSERT_TRUE(StepUntil([&] { return Active(SceneType::Gameplay); }, 30.0f));
  // The buttons count levels from one and the events from zero: pressing Level1 is reported as
  // Levelno:0.
  std::string events = AnalyticsFile();
  for (const char* text : {"Going in ModeSelection", "Going in LevelSelection and Modeno::1",
                           "Going in GamePlay and Levelno:0"})
    EXPECT_NE(events.find(text), std::string::npos) << text;

  // The result screen's way home: through the loader, an interstitial first after a race.
  StuntSceneLoader& loader = scenes::AddStuntSceneLoader(*world().scenes().activeScene());
  auto& manager = Find<StuntSceneManager>();
  loader.LoadMainMenu();
  EXPECT_EQ(manager.sceneToLoad, SceneType::MainMenu);
  EXPECT_TRUE(manager.IsLoading());
  int frames = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Alternates Escape between down and up once every 60 checks: up at 60, down at 120, up at
        // 180, down at 240. Each down is thus a new press, however late the advert appears.
        if (++frames % 60 == 0) Input::SimulateKey(Key::Escape, frames % 120 == 0);  // closes the advert
        return Active(SceneType::MainMenu);
      },
      60.0f));
  // The wait can end while Escape is still down, for instance between checks 120 and 180, so it is
  // released before the hub is examined.
  Input::SimulateKey(Key::Escape, false);
  Step(2);
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Hub);
}

// The tutorial's cards talk about the hub and live on it: there they cover none of its buttons,
// and the screens opened from it, down to the level's entry panel, are free of them, so "Pay and
// race!" is seen and takes the tap. Back on the hub the step is still there.
TEST_F(MainMenuSceneTest, TheTutorialsCardsCoverNoButtonOfTheHubAndLeaveTheEntryPanelFree) {
  auto& tutorial = Find<TutorialManager>();
  engine::SceneObject& hub = *flow().hub;
  for (int step = 0; step < 3; ++step) {
    engine::SceneObject& card = *tutorial.panelinfo[std::size_t(step)].Panel;
    ASSERT_TRUE(card.activeInHierarchy()) << "step " << step;
    engine::SceneObject& body = *card.FindChild("Body");
    EXPECT_TRUE(scenes::ui::TextFits(*body.GetComponent<engine::Text>())) << "step " << step;
    EXPECT_FALSE(Overlap(body.GetComponent<engine::ScreenRect>()->ScreenBounds(),
                         card.FindChild("Next")->GetComponent<engine::ScreenRect>()->ScreenBounds()))
        << "the text runs into the button, step " << step;
    engine::UIRect c = card.GetComponent<engine::ScreenRect>()->ScreenBounds();
    int buttons = 0;
    for (engine::Button* b : hub.GetComponentsInChildren<engine::Button>()) {
      // The card lives under the hub, so its own button turns up in this search and would always
      // overlap the card.
      if (card.GetComponentsInChildren<engine::Button>().front() == b) continue;  // its own Next
      ++buttons;
      EXPECT_FALSE(Overlap(c, b->GetComponent<engine::ScreenRect>()->ScreenBounds()))
          << "step " << step << " covers " << b->sceneObject().name();
    }
    // Keeps the loop from passing emptily: with no buttons found, no overlap would ever be tested.
    EXPECT_GE(buttons, 10) << "race, stable, five care, advert, settings, quit, credits";
    // Leaves before the second step's Enter, so panelinfo[1] is still the open step for the walk
    // below.
    if (step == 1) break;
    Press(Key::Return);
  }

  // The second step tells the player to race: they do, with the mouse, down to the entry panel.
  auto& horse = *Find<Game::GameManager>().playerHorse->racerData;
  int health = horse.health();
  engine::SceneObject& card = *tutorial.panelinfo[1].Panel;
  // Taps the button's centre on screen instead of calling Click(), so anything lying over the
  // button would take the tap and the walk would stall. A name that is not found ends only this
  // lambda, and the test carries on after it.
  auto tap = [&](const std::string& name) {
    engine::Button* target = nullptr;
    for (engine::SceneObject* o : world().AllObjects(false))
      if (o->name() == name && o->GetComponent<engine::Button>()) target = o->GetComponent<engine::Button>();
    ASSERT_NE(target, nullptr) << name;
    Input::SimulateTap(target->GetComponent<engine::ScreenRect>()->ScreenBounds().center());
    StepSeconds(1.0f);  // the next screen has come in
  };
  tap("Race");
  EXPECT_FALSE(card.activeInHierarchy()) << "the card goes with the hub";
  tap("Story");
  tap("Level1");
  ASSERT_TRUE(Find<Game::ChampionshipStarter>().sceneObject().child(0).activeInHierarchy()) << "the entry panel";
  EXPECT_FALSE(card.activeInHierarchy());
  tap("Confirm");
  EXPECT_LT(horse.health(), health) << "the tap reached \"Pay and race!\"";
  // activeSelf is the card's own flag, while activeInHierarchy also needs its parents active. The
  // first stays true and the second is false while the hub is hidden.
  EXPECT_TRUE(card.activeSelf()) << "the step itself is still open, for the hub";
}

TEST_F(MainMenuSceneTest, AHorseBoughtInTheStableIsRiddenAndStillOwnedAfterARestart) {
  ReadTutorial();
  // Exactly the price of the next horse, so the purchase must bring the purse to 0.
  wallet().SetCurrentCoins(600);
  flow().ShowStable();
  Step();
  auto& horses = Find<Game::HorseSelection>();
  horses.ShowNextHorse();
  Step();
  // Taken after the step, because browsing the stable already changes the horse the wallet points
  // to. The same record must still be there once the stable is closed.
  Game::RacerDataSO& bought = *wallet().playerHorse->racerData;
  ASSERT_EQ(bought.price(), 600);
  horses.buyButton->Click();
  EXPECT_EQ(wallet().currentCoins(), 0);
  Press(Key::Escape);
  EXPECT_EQ(flow().screen(), MenuFlow::Screen::Hub);
  EXPECT_EQ(wallet().playerHorse->racerData.get(), &bought) << "the bought horse is the one in the yard";
  Restart();
  OpenMenu();
  // Index 1 is the horse one step on from the first. Selection and ownership are checked apart,
  // since both have to come back.
  EXPECT_EQ(BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt("selectedHorse"), 1);
  EXPECT_TRUE(wallet().playerHorse->racerData->isUnlocked());
}

TEST_F(MainMenuSceneTest, TheStableOpensOnTheHorsesTabAndTheHorseTurns) {
  ReadTutorial();
  flow().ShowStable();
  Step();
  auto& tabs = Find<Game::TabGroup>();
  EXPECT_EQ(tabs.currentSelectedTab, 2);
  EXPECT_EQ(tabs.tabs[2].panel->name(), "HorsesPanel");
  // Only a change of yaw over one second is required, so the turning speed can be altered freely.
  float before = wallet().playerHorse->sceneObject().localEulerAngles().y;
  StepSeconds(1.0f);
  EXPECT_NE(wallet().playerHorse->sceneObject().localEulerAngles().y, before);
}

struct WindowCase {
  const char* name;
  int width, height;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Inherits the whole menu set-up, so each window size runs on its own newly loaded menu.
class MenuTextFit : public MainMenuSceneTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MenuTextFit, NoLabelOfAnyScreenOverflowsItsBox) {
  // Set after the menu has loaded, so the labels must also fit when the size changes under an open
  // screen.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  // Looks only at labels that are active at the moment, so each screen has to be opened and
  // stepped before it is called.
  auto check = [&](const char* where) {
    for (engine::Text* t : world().FindAll<engine::Text>())
      if (t->isActiveAndEnabled()) {
        EXPECT_TRUE(scenes::ui::TextFits(*t)) << where << ": \"" << t->text() << "\" on " << t->sceneObject().name();
      }
  };
  check("tutorial");
  ReadTutorial();
  check("hub");
  for (MenuFlow::Screen s : {MenuFlow::Screen::Modes, MenuFlow::Screen::Levels}) {
    flow().Show(s);
    Step(2);
    check("menu screen");
  }
  Find<Game::ChampionshipStarter>().Show(nullptr);
  // Switched on by hand, so the popup's labels are measured without a refused payment.
  Find<Game::ChampionshipStarter>().notFitPopUp->SetActive(true);
  Step(2);
  check("entry panel");
  Find<Game::ChampionshipStarter>().Hide();
  flow().ShowStable();
  auto& tabs = Find<Game::TabGroup>();
  for (int i = 0; i < 3; ++i) {
    tabs.Select(i);
    Step(2);
    check(tabs.tabs[std::size_t(i)].panel->name().c_str());
  }
  // The size is static and would carry over into later tests.
  engine::Screen::SetSize(1280, 720);
}

// Two 16:9 and two 4:3 windows. The names become part of the test names, where only letters,
// digits and underscores are accepted.
INSTANTIATE_TEST_SUITE_P(Windows, MenuTextFit,
                         ::testing::Values(WindowCase{"Hd720", 1280, 720}, WindowCase{"FullHd", 1920, 1080},
                                           WindowCase{"Square1024", 1024, 768}, WindowCase{"Small800", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Tells pages apart by the effective alpha and interactability of their cards, not by active
// flags. A card halfway through a fade, say at alpha 0.5, is neither on the shown page nor hidden,
// so tests let a slide finish before asking.
class LevelPagesTest : public MainMenuSceneTest {
 protected:
  engine::Button& Named(const std::string& name) {
    engine::SceneObject* o = world().FindObject(name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return *o->GetComponent<engine::Button>();
  }
  // On the page shown: drawn in full and taking the pointer.
  bool OnShownPage(const std::string& card) {
    engine::SceneObject& o = Named(card).sceneObject();
    return engine::CanvasGroup::EffectiveAlpha(o) > 0.99f && engine::CanvasGroup::EffectiveInteractable(o);
  }
  bool Hidden(const std::string& card) {
    engine::SceneObject& o = Named(card).sceneObject();
    return engine::CanvasGroup::EffectiveAlpha(o) < 0.01f && !engine::CanvasGroup::EffectiveInteractable(o);
  }
};

// Eight cards fill a page: Level1 to Level8 on the first, Level9 and Level10 on the second.
TEST_F(LevelPagesTest, TheLevelListPagesOnwardAndBackWithItsButtons) {
  ReadTutorial();
  flow().ShowLevels();
  Step(2);
  EXPECT_TRUE(OnShownPage("Level1"));
  EXPECT_TRUE(OnShownPage("Level8"));
  EXPECT_TRUE(Hidden("Level9"));
  EXPECT_FALSE(Named("PreviousPage").interactable);
  Named("NextPage").Click();
  EXPECT_FALSE(Named("NextPage").interactable) << "the button follows the target, before the slide";
  StepSeconds(1.5f);
  EXPECT_TRUE(Hidden("Level1"));
  EXPECT_TRUE(OnShownPage("Level9"));
  EXPECT_TRUE(OnShownPage("Level10"));
  EXPECT_TRUE(Named("PreviousPage").interactable);
  Named("PreviousPage").Click();
  StepSeconds(1.5f);
  EXPECT_TRUE(OnShownPage("Level1"));
  EXPECT_TRUE(Hidden("Level10"));
}

TEST_F(LevelPagesTest, TheListOpensOnThePageOfTheNewestOpenLevel) {
  ReadTutorial();
  auto* levels = engine::AssetLibrary::Current().Find<BRIXTOOLS::LevelManagement::LevelsData>("StuntLevels");
  ASSERT_TRUE(levels);
  // Opens indices 0 to 8, which are Level1 to Level9. The newest is therefore the first card of
  // the second page, and Level8 must be hidden.
  for (int i = 0; i < 9; ++i) levels->levels[std::size_t(i)]->Unlock(true);
  levels->SaveData();
  flow().ShowLevels();
  // Two steps are far shorter than the 1.5 seconds the paging test allows for a slide, so the list
  // must already stand on the right page.
  Step(2);
  EXPECT_TRUE(OnShownPage("Level9")) << "no slide on opening";
  EXPECT_TRUE(Hidden("Level8"));
}

}  // namespace
