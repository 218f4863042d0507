/*
 * Checks scene loading, unloading and lookup against a live test world. The fixture registers two
 * scenes of one object each, whose Tracked components write their lifecycle callbacks into gCalls,
 * so a test can clear that list, cause a load or unload and compare the exact order of what
 * followed. Load and Unload take effect in a later Step(), while LoadNow has built its scene when
 * it returns. The lookup suite and the registration test work on the scenes the game registers
 * itself, so indices 10 and 11 stay clear of those.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/SceneType.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// The scene builders create the components and hand the test no pointer to them, so the callbacks
// report through a global.
std::vector<std::string> gCalls;

struct Tracked : Component {
  void OnCreated() override { gCalls.push_back(sceneObject().name() + ":created"); }
  void OnDisabled() override { gCalls.push_back(sceneObject().name() + ":disabled"); }
  void OnDestroyed() override { gCalls.push_back(sceneObject().name() + ":destroyed"); }
};

// Two small scenes with one tracked object each, in place of the game's builders.
class SceneManagerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The list outlives a test; entries left by an earlier one would break the exact comparisons
    // below.
    gCalls.clear();
    SceneManager& sm = world().scenes();
    // Each builder makes exactly one root object: root(0) and the expected "Alpha:1" in the tests
    // below depend on it.
    sm.Register({10, "Alpha", [](Scene& s) { s.CreateObject("alpha").AddComponent<Tracked>(); }});
    sm.Register({11, "Beta", [](Scene& s) { s.CreateObject("beta").AddComponent<Tracked>(); }});
  }
  SceneManager& scenes() { return world().scenes(); }
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsObjectsMarkedToSurvive) {
  scenes().LoadNow(10);
  SceneObject& keeper = CreateObject("keeper");
  keeper.AddComponent<Tracked>();
  SceneObject& child = keeper.CreateChild("keeperChild");
  world().KeepAcrossScenes(child);  // a child keeps its whole root
  // A Ref turns false once its object is destroyed, so survival can be tested without touching
  // freed memory.
  Ref<SceneObject> keep(keeper), alpha(world().FindObject("alpha"));
  ASSERT_TRUE(alpha);
  // Drops the creation entries of alpha and keeper, leaving only what the load itself causes.
  gCalls.clear();

  scenes().Load(11);
  EXPECT_TRUE(alpha) << "a load asked for now runs at the start of the next frame";
  Step();
  EXPECT_FALSE(alpha);
  EXPECT_TRUE(keep);
  EXPECT_EQ(keep->scene(), &scenes().keepAliveScene());
  EXPECT_TRUE(keep->activeInHierarchy());
  EXPECT_EQ(scenes().activeScene()->name(), "Beta");
  // The old scene is torn down before the new one is built, and the lack of keeper entries shows
  // that moving to the keep-alive scene neither disables nor destroys it.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"alpha:disabled", "alpha:destroyed", "beta:created"}));

  // The survivor is still found by searches, after the loaded scenes.
  EXPECT_EQ(world().FindAll<Tracked>().size(), 2u);
  // The keeper is older than beta yet comes second: the order goes by scene, not by age.
  EXPECT_EQ(world().FindFirst<Tracked>()->sceneObject().name(), "beta");
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsScene) {
  Scene& alpha = scenes().LoadNow(10);
  Scene& beta = scenes().LoadNow(11, LoadMode::Additive);
  EXPECT_EQ(scenes().activeScene(), &alpha);
  EXPECT_EQ(scenes().loadedScenes().size(), 2u);
  // Taken while beta is still loaded; after the Step below the scene reference itself must not be
  // used.
  Ref<SceneObject> b(beta.root(0));
  gCalls.clear();
  scenes().Unload(beta);
  Step();
  EXPECT_FALSE(b);
  EXPECT_EQ(scenes().loadedScenes(), (std::vector<Scene*>{&alpha}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"beta:disabled", "beta:destroyed"}));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  scenes().LoadNow(10);
  auto load = scenes().LoadInBackground(11);
  // Must be cleared before the first Step, or the load could activate during the loop.
  load->allowActivation = false;
  float last = load->progress();
  EXPECT_GE(last, 0.0f);
  // Twenty frames are ample for the load to reach its limit; the checks after the loop then show
  // that it stays there.
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GE(load->progress(), last) << "progress never goes back";
    EXPECT_LE(load->progress(), 0.9f + 1e-6f);
    last = load->progress();
  }
  EXPECT_NEAR(load->progress(), 0.9f, 1e-6f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world().FindObject("beta"), nullptr) << "nothing of the scene is built before activation";
  EXPECT_NE(world().FindObject("alpha"), nullptr);

  load->allowActivation = true;
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  ASSERT_NE(load->scene(), nullptr);
  EXPECT_EQ(load->scene()->name(), "Beta");
  EXPECT_EQ(world().FindObject("alpha"), nullptr);
  EXPECT_NE(world().FindObject("beta"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadOfUnknownSceneIsDoneAtOnceAndChangesNothing) {
  scenes().LoadNow(10);
  // Has to exist before the load is asked for, because the message may be logged during that call.
  LogCapture log;
  auto load = scenes().LoadInBackground(99);
  // Gives a load queued by mistake several frames in which to replace Alpha.
  Step(6);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->scene(), nullptr);
  EXPECT_NE(world().FindObject("alpha"), nullptr);
  EXPECT_TRUE(log.Contains("not registered"));
}

TEST_F(SceneManagerTest, SceneLoadedCallbackSeesTheBuiltScene) {
  std::vector<std::string> loaded;
  // The root count is 1 only if the builder has run before the callback; a callback fired too
  // early would record "Alpha:0".
  scenes().onSceneLoaded.Add([&](Scene& s) { loaded.push_back(s.name() + ":" + std::to_string(s.rootCount())); });
  scenes().LoadNow(10);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Alpha:1"}));
}

struct LookupCase {
  const char* query;
  // Empty when the query must match no scene.
  std::optional<int> index;
};
void PrintTo(const LookupCase& c, std::ostream* out) { *out << '"' << c.query << '"'; }

class SceneLookupTest : public TestWorld, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SceneLookupTest, NameOrIndexFindsRegisteredScenesOnly) {
  const LookupCase& c = GetParam();
  // Compared with the count before the lookup, so the test does not depend on what the world
  // starts with.
  std::size_t before = world().scenes().loadedScenes().size();
  EXPECT_EQ(world().scenes().BuildIndexOf(c.query), c.index) << "query '" << c.query << "'";
  EXPECT_EQ(world().scenes().loadedScenes().size(), before) << "a lookup loads nothing";
}

// Names match exactly, so a change of case or a trailing space finds nothing. Digits count as an
// index only if the whole query is a number and a scene is registered there: "6" gives 6, while
// "6x" and "7" give nothing.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneLookupTest,
    ::testing::Values(LookupCase{"MainMenu", 0}, LookupCase{"Gameplay", 6}, LookupCase{"PadockCleanUp", 4},
                      LookupCase{"6", 6}, LookupCase{"0", 0}, LookupCase{"7", std::nullopt},
                      LookupCase{"-1", std::nullopt}, LookupCase{"gameplay", std::nullopt},
                      LookupCase{"Gameplay ", std::nullopt}, LookupCase{"6x", std::nullopt},
                      LookupCase{"", std::nullopt}, LookupCase{"NoSuchScene", std::nullopt}),
    testing_support::NamedBy<&LookupCase::query>{});

TEST_F(SceneManagerTest, EverySceneTypeIsRegisteredUnderItsNameAndIndex) {
  // Runs over the game's own scene count, so a scene type added without a registration fails here.
  for (int i = 0; i < kSceneCount; ++i) {
    const SceneDefinition* d = scenes().Definition(i);
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->name, SceneName(SceneType(i)));
  }
  Scene& gameplay = scenes().LoadNow(int(SceneType::Gameplay));
  EXPECT_EQ(gameplay.name(), "Gameplay");
  EXPECT_EQ(scenes().activeScene(), &gameplay);
}

}  // namespace

TEST_F(SceneManagerTest, AnUnloadAskedForASceneThatIsAlreadyGoneLeavesTheNewSceneAlone) {
  Scene& alpha = scenes().LoadNow(10);
  scenes().Unload(alpha);
  // A single load before the unload runs frees alpha; the new scene may take its address.
  Scene& beta = scenes().LoadNow(11);
  // From here on the reference alpha is dead and must not be used.
  Ref<SceneObject> b(beta.root(0));
  Step(2);
  EXPECT_TRUE(b) << "the unload of alpha must not reach beta";
  ASSERT_NE(scenes().FindLoaded("Beta"), nullptr);
  EXPECT_EQ(scenes().activeScene()->name(), "Beta");
}

TEST_F(SceneManagerTest, ABackgroundLoadsSceneReadsNullOnceThatSceneIsUnloaded) {
  auto load = scenes().LoadInBackground(10);
  StepUntil([&] { return load->isDone(); }, 1.0f);
  ASSERT_NE(load->scene(), nullptr);
  // The handle is still held while a single load frees its scene, so it must notice this and not
  // return the old pointer.
  scenes().LoadNow(11);
  EXPECT_EQ(load->scene(), nullptr);
}
