/*
 * Checks how the care minigames open their tutorial steps, remember a win and mark a visit. A
 * starter sits beside a tutorialPanelController and, when its scene starts, opens entries of that
 * controller's list unless its tutorial was already done. onwin sets a static counter in
 * TutorialManager and writes a key to the preference store, and the Load functions bring stored
 * values back into the statics after a restart. Because those statics outlive a test's world, they
 * are loaded in SetUp and reset at the end.
 */
#include "game/tutorial/MinigameTutorialStarter.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/VisitMarker.h"
#include "game/tutorial/tutorialPanelController.h"
#include "support/TestWorld.h"

namespace {

class CareTutorialTest : public TestWorld {
 protected:
  // The flags and marks are loaded after the base set-up, so they come from this test's own store
  // and replace whatever an earlier test left in the statics.
  void SetUp() override {
    TestWorld::SetUp();
    TutorialManager::LoadTutorialFlags();
    TutorialManager::LoadVisitMarks();
  }
  // Resets the counters that several tests here touch. The treat, paddock and mucking-out counters
  // are reset by the one test that raises them.
  void TearDown() override {
    TestWorld::TearDown();
    TutorialManager::tutorialcountOthergame = 0;
    TutorialManager::tutorialcountMinigame1feed = 0;
    TutorialManager::tutorialcountMinigame5groom = 0;
  }
  // A scene's panel controller with `entries` tutorial objects, all off, and a starter.
  template <class Starter>
  Starter& Scene(int entries) {
    engine::SceneObject& root = Create("Tutorials");
    // The root stays off until the list is full and the starter is added, so neither component
    // wakes to a half-built scene.
    root.SetActive(false);
    auto& panel = root.AddComponent<tutorialPanelController>();
    // A test may build a second scene. Dropping the old pointers makes Open count the newest scene
    // alone, and after a restart the old ones would dangle.
    objects.clear();
    for (int i = 0; i < entries; ++i) {
      engine::SceneObject& o = root.CreateChild("Step" + std::to_string(i));
      // Entries start off, so whatever Open counts was opened by the starter.
      o.SetActive(false);
      panel.ObjectsofTutorial.emplace_back(&o);
      objects.push_back(&o);
    }
    auto& starter = root.AddComponent<Starter>();
    root.SetActive(true);
    Step();
    return starter;
  }
  int Open() const {
    int n = 0;
    for (auto* o : objects) n += o->activeSelf();
    return n;
  }
  std::vector<engine::SceneObject*> objects;
};

TEST_F(CareTutorialTest, TheFeedingTutorialOpensItsFirstThreeStepsOnTheFirstPlayOnly) {
  // Five entries are more than the three that should open, so a starter that opened them all would
  // be caught.
  auto& starter = Scene<feedtutorialstarter>(5);
  EXPECT_EQ(Open(), 3);
  EXPECT_TRUE(objects[0]->activeSelf() && objects[1]->activeSelf() && objects[2]->activeSelf());
  starter.onwin();
  EXPECT_EQ(TutorialManager::tutorialcountMinigame1feed, 1);

  Restart();  // the key was flushed: a new run finds it
  // Reloads the static counter from the store, so the second scene decides by what was saved and
  // not by what is left in memory.
  TutorialManager::LoadTutorialFlags();
  EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Tutorial1", 0), 1);
  Scene<feedtutorialstarter>(5);
  EXPECT_EQ(Open(), 0);
}

TEST_F(CareTutorialTest, GroomingAndMuckingOutOpenEveryStep) {
  Scene<CleaningTutorialenable1>(4);
  EXPECT_EQ(Open(), 4);
  // A second length shows that the number opened follows the list: 4 of 4 above, 2 of 2 here.
  Scene<CleaningTutorialenable>(2);
  EXPECT_EQ(Open(), 2);
}

struct StarterCase {
  const char* name;
  // Returns the base type, so that one loop can call onwin on five different starters.
  std::function<MinigameTutorialStarter&(engine::SceneObject&)> add;
  const char* key;
};

TEST_F(CareTutorialTest, EachStarterWritesItsOwnKey) {
  // The lambdas spell out a reference as return type, since a deduced one would return a copy of
  // the component instead of the one in the scene.
  std::vector<StarterCase> cases{
      {"feed", [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<feedtutorialstarter>(); }, "Tutorial1"},
      {"treat", [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<TreatTutorial>(); }, "Tutorial2"},
      {"paddock", [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<TreatTutorial1>(); }, "Tutorial3"},
      {"muckout", [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<CleaningTutorialenable>(); }, "Tutorial4"},
      {"groom", [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<CleaningTutorialenable1>(); }, "Tutorial5"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This test builds no panel controller, so onwin has to do its work without one.
    c.add(Create(c.name)).onwin();
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(c.key, 0), 1);
  }
  EXPECT_EQ(TutorialManager::tutorialcountMinigame2treat, 1);
  EXPECT_EQ(TutorialManager::tutorialcountMinigame3paddock, 1);
  EXPECT_EQ(TutorialManager::tutorialcountMinigame4mockout, 1);
  TutorialManager::tutorialcountMinigame2treat = TutorialManager::tutorialcountMinigame3paddock =
      TutorialManager::tutorialcountMinigame4mockout = 0;
}

TEST_F(CareTutorialTest, AVisitToGroomingClearsItsBadgeForTheNextMenu) {
  engine::SceneObject& env = Create("Env");
  // Env is off so that the marker's effect on it can be seen, and the marker's object is off so
  // that Env is assigned before the marker is enabled.
  env.SetActive(false);
  engine::SceneObject& o = Create("Marker");
  o.SetActive(false);
  o.AddComponent<newimggroomcont>().Env = &env;
  o.SetActive(true);
  EXPECT_TRUE(env.activeSelf());
  Step();
  // The restart proves that the visit reached the store. After loading, groom reads 1 while feed
  // stays 0, so the marker wrote its own mark alone.
  Restart();
  TutorialManager::LoadVisitMarks();
  EXPECT_EQ(TutorialManager::Gamecountgroom, 1);
  EXPECT_EQ(TutorialManager::Gamecountfeed, 0);
}

TEST_F(CareTutorialTest, AfterTheMainTutorialPanelsStayPutButBadgesAndPressesStillAct) {
  auto& starter = Scene<TreatTutorial>(3);
  (void)starter;
  auto& panel = *tutorialPanelController::instance;
  // Set after the scene has started, so the starter could still open its first entry. From here
  // on, 1 means that the main tutorial is finished, and PnlShow, PnlDisable and timescalehang do
  // nothing.
  TutorialManager::tutorialcountOthergame = 1;
  panel.PnlShow(2);
  EXPECT_FALSE(objects[2]->activeSelf());
  panel.PnlDisable(0);
  EXPECT_TRUE(objects[0]->activeSelf());
  engine::Time::SetTimeScale(1.0f);
  panel.timescalehang();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  panel.Stoptimescaleonbtn();
  EXPECT_EQ(panel.count, 1);
  // Starts from 1, and the read below falls back to 1 as well, so the check passes only if
  // EnablenewImgs really stored a 0.
  engine::PreferenceStore::Current().SetInt("Feed", 1);
  panel.EnablenewImgs();
  EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Feed", 1), 0);

  // The same calls on the same entry work again at 0, which shows that the counter alone held them
  // back.
  TutorialManager::tutorialcountOthergame = 0;
  panel.PnlShow(2);
  EXPECT_TRUE(objects[2]->activeSelf());
  panel.PnlDisable(2);
  EXPECT_FALSE(objects[2]->activeSelf());
}

}  // namespace
