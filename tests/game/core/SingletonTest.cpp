/*
 * Drives singleton lookup through real scene loads and checks which instance survives when two
 * meet. The fixture registers two scenes that both hold a Keeper and a Local, so loading 20 and
 * then 21 brings a second instance of each type into play. Instance() looks the component up and
 * logs when it finds none, while a duplicate is detected during its own creation. Destruction
 * takes effect at the end of a frame, so the tests call Step() before they check what is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/PersistentObjectsHandler.h"
#include "game/core/Singleton.h"
#include "game/core/ToolkitGameManager.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::Core::Singleton;

namespace {

struct Keeper : Singleton<Keeper> {
  int ownSteps = 0;  // creation steps after the singleton step
  void OnCreated() override {
    // The base step holds the duplicate check, so an override that left this call out would switch
    // the singleton rule off for the type.
    Singleton<Keeper>::OnCreated();
    ++ownSteps;
  }
};

struct Local : Singleton<Local> {
  // Set in the constructor so that the flag is already in place when OnCreated runs.
  Local() { destroyOnLoad = true; }
};

// Neither registered scene holds one, so a test starts with no instance and adds its own.
struct Nobody : Singleton<Nobody> {};

class SingletonTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Two scenes, each with its own manager object, as scene data would have them.
    world().scenes().Register({20, "First", [](Scene& s) {
                                 s.CreateObject("keeper").AddComponent<Keeper>();
                                 s.CreateObject("local").AddComponent<Local>();
                               }});
    world().scenes().Register({21, "Second", [](Scene& s) {
                                 s.CreateObject("keeper2").AddComponent<Keeper>();
                                 s.CreateObject("local2").AddComponent<Local>();
                               }});
  }
};

TEST_F(SingletonTest, SecondInstanceInALaterSceneDestroysItselfAndTheFirstSurvives) {
  world().scenes().LoadNow(20);
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sceneObject().name(), "keeper");
  // The Ref turns false once its object is destroyed, which the raw pointer could not show.
  Ref<Keeper> firstRef(first);

  LogCapture log;
  // Unlike LoadNow, this load takes effect during the following Step().
  world().scenes().Load(21);
  Step();
  EXPECT_EQ(log.Count("Duplicate Instance of T has been Destroyed!"), 1);
  EXPECT_TRUE(firstRef);
  EXPECT_EQ(world().FindObject("keeper2"), nullptr) << "removed at the end of the frame";
  EXPECT_EQ(Keeper::Instance(), first) << "the next access searches again and finds the survivor";
  EXPECT_EQ(log.Count("There is No Instance"), 0);
}

TEST_F(SingletonTest, RejectedDuplicateStillRunsItsOwnCreationStepsAndGoesAtTheEndOfTheFrame) {
  world().scenes().LoadNow(20);
  SceneObject& dup = CreateObject("dup");
  // Scene 20 already holds a Keeper, so this one is rejected inside the base OnCreated. That does
  // not cut the derived override short: the counter still reaches 1. The reference k may be used
  // only before Step().
  Keeper& k = dup.AddComponent<Keeper>();
  EXPECT_EQ(k.ownSteps, 1);
  Ref<SceneObject> ref(dup);
  EXPECT_TRUE(ref) << "not before the end of the frame";
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(SingletonTest, DestroyOnLoadInstanceGoesWithItsSceneAndTheNewOneTakesOver) {
  world().scenes().LoadNow(20);
  Ref<Local> first(Local::Instance());
  ASSERT_TRUE(first);
  // Local sets destroyOnLoad, so the old instance leaves with scene 20 instead of surviving to
  // make local2 the duplicate.
  world().scenes().Load(21);
  Step();
  EXPECT_FALSE(first);
  Local* now = Local::Instance();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->sceneObject().name(), "local2");
}

TEST_F(SingletonTest, NoInstanceLogsOnEveryAccessAndYieldsNone) {
  LogCapture log;
  // A failed lookup is not remembered: two accesses search twice and log twice.
  EXPECT_EQ(Nobody::Instance(), nullptr);
  EXPECT_EQ(Nobody::Instance(), nullptr);
  EXPECT_EQ(log.Count("There is No Instance Available of type: "), 2);
  EXPECT_TRUE(log.Contains("Nobody !")) << log.lines().front();
  // A component made later is found by the next access.
  Create("late").AddComponent<Nobody>();
  EXPECT_NE(Nobody::Instance(), nullptr);
}

TEST_F(SingletonTest, InactiveComponentIsNotFound) {
  SceneObject& o = Create("off");
  // Switched off before the component is added, so the component is on an inactive object from the
  // start.
  o.SetActive(false);
  o.AddComponent<Nobody>();
  LogCapture log;
  EXPECT_EQ(Nobody::Instance(), nullptr);
  EXPECT_EQ(log.Count("There is No Instance"), 1);
}

TEST_F(SingletonTest, PersistentObjectsHandlerKeepsItsWholeTreeAcrossASingleLoad) {
  SceneObject& root = Create("persistent");
  root.AddComponent<BRIXTOOLS::Core::PersistentObjectsHandler>();
  // The handler sits on the root only; the child is watched to show that it moves along with its
  // parent.
  SceneObject& below = root.CreateChild("music");
  Ref<SceneObject> ref(below);
  world().scenes().Load(20);
  Step();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->scene(), &world().scenes().keepAliveScene());
}

TEST_F(SingletonTest, ToolkitManagerFindsTheManagersBelowIt) {
  using BRIXTOOLS::Core::GameDataManager;
  using BRIXTOOLS::LevelManagement::BrixSceneManager;
  // One manager sits one level down and the other two levels down, so the search has to cover the
  // whole subtree and not just direct children.
  Template t{"BrixTools", [](SceneObject& root) {
               root.AddComponent<BRIXTOOLS::Core::GameManager>();
               root.CreateChild("data").AddComponent<GameDataManager>();
               root.CreateChild("scenes").CreateChild("loader").AddComponent<BrixSceneManager>();
             }};
  SceneObject& o = world().Instantiate(t);
  auto* gm = o.GetComponent<BRIXTOOLS::Core::GameManager>();
  EXPECT_EQ(BRIXTOOLS::Core::GameManager::Instance(), gm);
  EXPECT_EQ(gm->GameDataManager(), o.GetComponentInChildren<GameDataManager>());
  ASSERT_NE(gm->SceneManager(), nullptr);
  EXPECT_EQ(gm->SceneManager()->sceneObject().name(), "loader");
}

TEST_F(SingletonTest, ToolkitManagerWithoutChildrenHasNone) {
  auto& gm = Create("bare").AddComponent<BRIXTOOLS::Core::GameManager>();
  EXPECT_EQ(gm.GameDataManager(), nullptr);
  EXPECT_EQ(gm.SceneManager(), nullptr);
}

}  // namespace

// A disabled component on an active object counts as the instance, whereas a component on an
// inactive object is not found (see InactiveComponentIsNotFound).
TEST_F(SingletonTest, AnInstanceAuthoredDisabledIsTheInstanceAndKeepsItsObject) {
  LogCapture log;
  Template t{"manager", [](SceneObject& o) { o.AddComponent<Nobody>().SetEnabled(false); }};
  SceneObject& o = world().Instantiate(t);
  Ref<SceneObject> ref(o);
  Step();
  ASSERT_TRUE(ref) << "not destroyed as a duplicate of nothing";
  EXPECT_EQ(Nobody::Instance(), o.GetComponent<Nobody>());
  EXPECT_EQ(log.Count("Duplicate Instance"), 0);
  EXPECT_EQ(log.Count("There is No Instance"), 0);
  // A second one, enabled, is still the duplicate.
  SceneObject& second = Create("second");
  // Being enabled gives no priority: the instance that was there first wins, even though it is
  // disabled.
  second.AddComponent<Nobody>();
  Ref<SceneObject> secondRef(second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(ref);
}
