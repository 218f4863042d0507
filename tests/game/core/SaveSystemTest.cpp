/*
 * Exercises saving and loading of entity states by two savers, BrixSaveSystem and the variant
 * SaveSystem, and the coin data that travels through them. A save file is a dictionary from entity
 * identifier to component type name to captured state; tests write or read it directly to check
 * one direction at a time. Saving merges into what the file already holds, so a file that cannot
 * be read blocks the save as well as the load. The last tests reload scenes, where the saver has
 * to outlive the scene it restores.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/store/SaveFile.h"
#include "game/core/BrixSaveSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/GenericSaveableObject.h"
#include "game/core/SaveSystem.h"
#include "game/core/SaveableEntity.h"
#include "game/core/SerializableVector3.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace BRIXTOOLS::DataManagement::SaveSystem;
using BRIXTOOLS::Core::GameDataManager;
namespace fs = std::filesystem;

namespace {

// A saveable counter: what it captures is its value.
struct Tally : Component, ISaveable {
  int value = 0;
  // Tells a restore that brought back the same value from no restore at all.
  int restores = 0;
  // Captured as a 32-bit integer, the type the hand-written files in these tests use too.
  SaveValue CaptureState() override { return std::int32_t(value); }
  void RestoreState(const SaveValue& state) override {
    // AsInt fails on a value of another type before anything is assigned, so a bad entry leaves
    // the old value and the count alone.
    value = state.AsInt();
    ++restores;
  }
};

class SaveSystemTest : public TestWorld {
 protected:
  // The identifier serves as object name and as key in the save file, so tests can look an entry
  // up by the name they gave.
  SceneObject& Entity(const std::string& id, int value = 0) {
    SceneObject& o = Create(id);
    o.AddComponent<SaveableEntity>().uniqueIdentifier = id;
    o.AddComponent<Tally>().value = value;
    return o;
  }
  BrixSaveSystem& Saver(const std::string& file = "game.sav") {
    auto& s = Create("saver").AddComponent<BrixSaveSystem>();
    // Set before the first save or load, because the path is worked out once and then kept.
    s.saveFilePath = file;
    return s;
  }
  SaveDict ReadBack(const std::string& file = "game.sav") {
    SaveFileRead read = ReadSaveFile(dataDir() / file);
    EXPECT_TRUE(read.dict) << read.error;
    // Falls back to an empty dictionary, so an unreadable file fails the expectation above without
    // dereferencing an empty optional.
    return read.dict.value_or(SaveDict{});
  }
  static int Value(SceneObject& o) { return o.GetComponent<Tally>()->value; }
  // Asks a live component for its key instead of spelling out the type name. The probe has no
  // SaveableEntity, so it adds no entry to a save; each call leaves one more probe in the world.
  std::string TallyKey() {
    SceneObject& probe = Create("probe");
    return SaveTypeName(probe.AddComponent<Tally>());
  }
};

TEST_F(SaveSystemTest, EntriesOfEntitiesNotLoadedStayInTheFile) {
  // "C" has no object in the world, so it can only survive if Save starts from the file's present
  // content.
  ASSERT_EQ(WriteSaveFile(dataDir() / "game.sav", {{"C", SaveDict{{"kept", true}}}}), "");
  Entity("A", 1);
  Entity("B", 2);
  Saver().Save();
  SaveDict file = ReadBack();
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file.at("C"), SaveValue(SaveDict{{"kept", true}}));
  EXPECT_EQ(file.at("A")[TallyKey()].AsInt(), 1);
  EXPECT_EQ(file.at("B")[TallyKey()].AsInt(), 2);
}

TEST_F(SaveSystemTest, ComponentStatesAreKeyedByTheirFullTypeNames) {
  // The asset collection takes ownership, and the reference is used from there on.
  auto& data = static_cast<GameData&>(app().assets().Add(std::make_unique<GameData>()));
  data.minMaxCoins = {0, 1000};
  data.SetCoins(250);
  SceneObject& o = Create("toolkit");
  o.AddComponent<SaveableEntity>().uniqueIdentifier = "toolkit";
  o.AddComponent<GameDataManager>().gameData = &data;
  SceneObject& crate = Create("crate");
  crate.AddComponent<SaveableEntity>().uniqueIdentifier = "crate";
  crate.AddComponent<GenericSaveableObject>();
  crate.SetPosition({1, 2, 3});
  Saver().Save();

  SaveDict file = ReadBack();
  // The path runs from the entity's identifier over the component's full type name to the field
  // inside its state.
  const SaveValue& gd = file.at("toolkit")["BRIXTOOLS.Core.GameDataManager"]["gameDATA"];
  EXPECT_EQ(gd, SaveValue(SaveDict{{"debugMode", true}, {"coins", std::int32_t(250)}}));
  const SaveValue& pos = file.at("crate")["BRIXTOOLS.DataManagement.SaveSystem.GenericSaveableObject"]["position"];
  // A position is stored as a record that carries its type name, not as a plain dictionary.
  EXPECT_EQ(pos.AsRecord().typeName, "BRIXTOOLS.DataManagement.SaveSystem.SerializableVector3");
  EXPECT_EQ(SerializableVector3::FromSave(pos).ToVector(), Vec3(1, 2, 3));
}

TEST_F(SaveSystemTest, TwoComponentsOfOneClassShareOneEntryTheLaterWinningOnSave) {
  SceneObject& o = Entity("A", 5);
  // Both components write under the same key, so the 9 replaces the 5 captured before it.
  o.AddComponent<Tally>().value = 9;
  BrixSaveSystem& saver = Saver();
  saver.Save();
  EXPECT_EQ(ReadBack().at("A")[TallyKey()].AsInt(), 9);

  for (Tally* t : o.GetComponents<Tally>()) t->value = 0;
  saver.Load();
  // The one entry is handed to both components, so the first gets 9 back and its own 5 is lost.
  for (Tally* t : o.GetComponents<Tally>()) EXPECT_EQ(t->value, 9);
}

TEST_F(SaveSystemTest, InactiveObjectsAreSavedByTheToolkitSaverButNotByTheVariant) {
  Entity("awake", 1);
  Entity("asleep", 2).SetActive(false);
  Saver().Save();
  EXPECT_EQ(ReadBack().count("asleep"), 1u);

  auto& variant = Create("variant").AddComponent<SaveSystem>();
  variant.Save("variant.sav");
  SaveDict file = ReadBack("variant.sav");
  EXPECT_EQ(file.count("awake"), 1u);
  EXPECT_EQ(file.count("asleep"), 0u);
  // The variant puts the scene's index beside the entities at the top level, so that name is not
  // free for an entity.
  EXPECT_EQ(file.at("currentSceneBuildIndex").AsInt(), scene().buildIndex());
}

TEST_F(SaveSystemTest, InactiveObjectsAreRestoredByTheToolkitSaverButNotByTheVariant) {
  // Both files get the same content, so a different outcome can only come from the saver.
  SaveDict saved{{"asleep", SaveDict{{TallyKey(), std::int32_t(7)}}}};
  ASSERT_EQ(WriteSaveFile(dataDir() / "game.sav", saved), "");
  ASSERT_EQ(WriteSaveFile(dataDir() / "variant.sav", saved), "");
  SceneObject& asleep = Entity("asleep", 0);
  asleep.SetActive(false);
  Create("variant").AddComponent<SaveSystem>().Load("variant.sav");
  EXPECT_EQ(Value(asleep), 0);
  Saver().Load();
  EXPECT_EQ(Value(asleep), 7);
}

TEST_F(SaveSystemTest, LoadingLogsThePathAndKeysWithoutAnEntityAreIgnored) {
  // Covers both ways a key can lead nowhere: "stranger" matches no entity, and "NoSuchType"
  // matches no component on an entity that does exist.
  ASSERT_EQ(WriteSaveFile(dataDir() / "game.sav", {{"stranger", SaveDict{{"x", true}}}, {"A", SaveDict{{"NoSuchType", true}}}}), "");
  SceneObject& a = Entity("A", 3);
  LogCapture log;
  BrixSaveSystem& saver = Saver();
  saver.Load();
  EXPECT_TRUE(log.Contains((dataDir() / "game.sav").string()));
  EXPECT_TRUE(log.Contains("Loading Save File"));
  EXPECT_EQ(Value(a), 3);
  EXPECT_EQ(a.GetComponent<Tally>()->restores, 0);
}

TEST_F(SaveSystemTest, LogLinesForAMissingFileSavingAndDeleting) {
  LogCapture log;
  BrixSaveSystem& saver = Saver();
  saver.Load();
  EXPECT_EQ(log.Count("Save File Does Not Exists!"), 1);
  // A load without a file reports it and does not create one.
  EXPECT_FALSE(saver.SaveFileExists());
  saver.Save();
  EXPECT_EQ(log.Count("Saving Save File"), 1);
  EXPECT_TRUE(saver.SaveFileExists());
  saver.Delete();
  EXPECT_EQ(log.Count("Deleting Save File"), 1);
  EXPECT_FALSE(fs::exists(dataDir() / "game.sav"));
}

TEST_F(SaveSystemTest, AnUnreadableFileIsReportedOnceLeftAloneAndNeverWrittenOver) {
  fs::path file = dataDir() / "game.sav";
  // The literal is split because a hex escape takes in every hex digit that follows; written as
  // one, the "A" would become part of \x61.
  std::ofstream(file, std::ios::binary) << "\xA2\x61" "A\x01";  // cut off after the first entry
  SceneObject& a = Entity("A", 4);
  LogCapture log;
  BrixSaveSystem& saver = Saver();
  saver.Load();
  // Save has to read the file before it can merge into it, so it meets the same error and gives up
  // without writing.
  saver.Save();
  int reports = 0;
  for (const std::string& line : log.lines())
    if (line.find("Cannot read save file") != std::string::npos) {
      ++reports;
      EXPECT_NE(line.find(file.string()), std::string::npos) << line;
      EXPECT_NE(line.find("unexpected end"), std::string::npos) << line;
    }
  EXPECT_EQ(reports, 2) << "one line for the load, one for the save";
  EXPECT_EQ(Value(a), 4);
  std::ifstream in(file, std::ios::binary);
  // Compared byte for byte, since the file must be untouched and not merely still there.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xA2\x61" "A\x01");
}

// An empty file (a full disk, an outside tool) holds no progress to lose: kept, it would stop
// every later save, so it is read as no save and the next save writes it.
TEST_F(SaveSystemTest, AnEmptyFileIsReportedReadAsNoSaveAndWrittenAtTheNextSave) {
  fs::path file = dataDir() / "game.sav";
  std::ofstream(file, std::ios::binary).close();
  ASSERT_EQ(fs::file_size(file), 0u);
  SceneObject& a = Entity("A", 4);
  LogCapture log;
  BrixSaveSystem& saver = Saver();
  saver.Load();
  EXPECT_EQ(Value(a), 4);
  EXPECT_EQ(a.GetComponent<Tally>()->restores, 0);
  EXPECT_EQ(log.Count("Save file " + file.string() + " is empty: read as no save"), 1);
  EXPECT_FALSE(log.Contains("Cannot read save file"));
  saver.Save();
  EXPECT_EQ(ReadBack().at("A"), SaveValue(SaveDict{{TallyKey(), std::int32_t(4)}}));
  // Cleared first, so the 4 found after loading must have come from the file.
  a.GetComponent<Tally>()->value = 0;
  saver.Load();
  EXPECT_EQ(Value(a), 4);
}

TEST_F(SaveSystemTest, ABrokenEntryCostsOnlyItselfAndTheGameGoesOn) {
  // "A" has a state of the wrong type and "B" is no dictionary at all. "C" is sound and comes
  // after both, so it is restored only if the load carries on past the failures.
  ASSERT_EQ(WriteSaveFile(dataDir() / "game.sav",
                          {{"A", SaveDict{{TallyKey(), "not a number"}}}, {"B", std::int32_t(3)}, {"C", SaveDict{{TallyKey(), std::int32_t(8)}}}}),
            "");
  SceneObject& a = Entity("A", 1);
  SceneObject& b = Entity("B", 2);
  SceneObject& c = Entity("C", 0);
  LogCapture log;
  Saver().Load();
  EXPECT_EQ(Value(a), 1);
  EXPECT_EQ(Value(b), 2);
  EXPECT_EQ(Value(c), 8);
  EXPECT_TRUE(log.Contains("entry \"A\" not restored"));
  EXPECT_TRUE(log.Contains("entry \"B\" not restored"));
}

TEST_F(SaveSystemTest, APositionAndTurnComeBack) {
  SceneObject& crate = Create("crate");
  crate.AddComponent<SaveableEntity>().uniqueIdentifier = "crate";
  crate.AddComponent<GenericSaveableObject>();
  crate.SetPosition({4.5f, 0.25f, -7});
  crate.SetEulerAngles({0, 135, 0});
  BrixSaveSystem& saver = Saver();
  saver.Save();
  crate.SetPosition({0, 0, 0});
  crate.SetEulerAngles({0, 0, 0});
  saver.Load();
  EXPECT_NEAR(glm::distance(crate.position(), Vec3(4.5f, 0.25f, -7)), 0.0f, 1e-5f);
  // The dot product of two unit vectors is 1 when they point the same way. Comparing Euler angles
  // would be stricter than needed, as different angles can describe one turn.
  EXPECT_NEAR(glm::dot(crate.forward(), EulerToQuat({0, 135, 0}) * kForward), 1.0f, 1e-5f);
}

TEST_F(SaveSystemTest, WithoutThePersistentPathTheFilePathIsUsedUnchanged) {
  TempDir work;
  fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is put back below, before the test
  // ends.
  fs::current_path(work.path());
  BrixSaveSystem& saver = Saver("relative.sav");
  saver.usePersistentPath = false;
  EXPECT_EQ(saver.PathToSaveFile(), "relative.sav");
  Entity("A", 1);
  saver.Save();
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(work.path() / "relative.sav"));
  EXPECT_FALSE(fs::exists(dataDir() / "relative.sav"));
}

TEST_F(SaveSystemTest, ThePersistentPathIsWorkedOutOnceAndKept) {
  BrixSaveSystem& saver = Saver("game.sav");
  EXPECT_EQ(saver.PathToSaveFile(), (dataDir() / "game.sav").string());
  saver.saveFilePath = "other.sav";
  // The first call fixed the path, so a later change of saveFilePath has no effect on this saver.
  EXPECT_EQ(saver.PathToSaveFile(), (dataDir() / "game.sav").string());
}

// --- GameData and its manager --------------------------------------------------------------

TEST(GameDataTest, CoinsStayWithinTheBoundsAndEveryOperationTells) {
  GameData data;
  data.minMaxCoins = {0, 100};
  int told = 0;
  data.onCoinsUpdated.Add([&] { ++told; });
  data.SetCoins(500);
  EXPECT_EQ(data.Coins(), 100);
  data.SubtractCoins(300);
  EXPECT_EQ(data.Coins(), 0);
  data.AddCoins(0);
  // One notice each for the set, the subtraction and the addition of 0.
  EXPECT_EQ(told, 3) << "also when nothing changed";
  data.SetCoins(50);
  data.AddCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(data.Coins(), 100) << "a huge addition stops at the top instead of wrapping";
}

TEST(GameDataTest, RestoringClampsAndAMissingKeyChangesNothing) {
  GameData data;
  data.minMaxCoins = {10, 20};
  data.RestoreState(SaveDict{{"debugMode", false}, {"coins", std::int32_t(99)}});
  EXPECT_FALSE(data.DebugMode());
  EXPECT_EQ(data.Coins(), 20);
  // The missing "coins" is found before "debugMode" is assigned, so a failed restore leaves no
  // half-changed data: the flag stays false although the dictionary says true.
  EXPECT_THROW(data.RestoreState(SaveDict{{"debugMode", true}}), SaveFormatError);
  EXPECT_FALSE(data.DebugMode());
}

class GameDataManagerTest : public SaveSystemTest {
 protected:
  GameData& Data() {
    auto& data = static_cast<GameData&>(app().assets().Add(std::make_unique<GameData>()));
    data.minMaxCoins = {0, 1000};
    return data;
  }
  // The toolkit's manager object: the manager, its saver below it, and the entity marker.
  GameDataManager& Manager(GameData& data, bool autoSave, bool autoLoad, bool debugMode = true) {
    // Set before the manager exists, because it applies the flag to the log when it is created.
    data.debugMode = debugMode;
    // The batch keeps the manager from starting until its fields are set and the saver below it
    // exists; otherwise it would start without data, with the default switches and with no saver
    // to find.
    world().BeginBatch();
    SceneObject& o = Create("GameDataManager");
    o.AddComponent<SaveableEntity>().uniqueIdentifier = "gameData";
    auto& m = o.AddComponent<GameDataManager>();
    m.gameData = &data;
    m.autoSave = autoSave;
    m.autoLoad = autoLoad;
    o.CreateChild("saver").AddComponent<BrixSaveSystem>().saveFilePath = "game.sav";
    world().EndBatch();
    return m;
  }
};

TEST_F(GameDataManagerTest, SavesWhenDisabledAndLoadsWhenEnabled) {
  GameData& data = Data();
  GameDataManager& m = Manager(data, true, true);
  ASSERT_TRUE(m.saveSystem);
  data.SetCoins(321);
  // Switching off the object takes the saver and the entity below and beside the manager with it,
  // yet the save must still capture 321.
  m.sceneObject().SetActive(false);
  EXPECT_TRUE(m.SaveFileExists());
  data.SetCoins(5);
  m.sceneObject().SetActive(true);
  EXPECT_EQ(data.Coins(), 321);
}

TEST_F(GameDataManagerTest, TheCoinsSurviveARestart) {
  {
    GameData& data = Data();
    Manager(data, true, false);
    data.SetCoins(640);
  }
  // Nothing disables the manager by hand, so the automatic save has to come from the shutdown. The
  // references from the block are dead after this, which is why they are scoped.
  Restart();
  GameData& data = Data();
  Manager(data, false, true);
  EXPECT_EQ(data.Coins(), 640);
}

TEST_F(GameDataManagerTest, DebugModeOffSwitchesTheLogOffWhenCreatedAndRestoringDoesNot) {
  GameData& data = Data();
  EXPECT_TRUE(Log::IsEnabled());
  GameDataManager& m = Manager(data, false, false, false);
  EXPECT_FALSE(Log::IsEnabled());
  // Restoring changes the data's flag but leaves the log switch as it was set at creation.
  m.RestoreState(SaveDict{{"gameDATA", SaveDict{{"debugMode", true}, {"coins", std::int32_t(1)}}}});
  EXPECT_TRUE(data.DebugMode());
  EXPECT_FALSE(Log::IsEnabled());
  // The switch is global and would stay off for the tests that follow.
  Log::SetEnabled(true);
}

// --- the variant's scene record ------------------------------------------------------------

class LoadLastSceneTest : public TestWorld {
 protected:
  // Static, so that the scene builder and the wait conditions can reach it without a capture. It
  // outlives each test and is therefore reset in SetUp.
  static inline int builds = 0;
  void SetUp() override {
    TestWorld::SetUp();
    builds = 0;
    world().scenes().Register({40, "Yard", [](Scene& s) {
                                 ++builds;
                                 SceneObject& o = s.CreateObject("bale");
                                 o.AddComponent<SaveableEntity>().uniqueIdentifier = "bale";
                                 o.AddComponent<Tally>();
                               }});
    world().scenes().Register({41, "Barn", [](Scene& s) { s.CreateObject("empty"); }});
  }
  SaveSystem& KeptSaver() {
    SceneObject& o = world().CreateObject("saver");
    // LoadLastScene runs as a routine on this component, and the load removes the scene's own
    // objects, so a saver inside the scene would be gone before it could restore anything.
    world().KeepAcrossScenes(o);
    return o.AddComponent<SaveSystem>();
  }
};

TEST_F(LoadLastSceneTest, WithoutARecordedSceneTheActiveOneIsLoadedAgainThenRestored) {
  world().scenes().LoadNow(40);
  ASSERT_EQ(builds, 1);
  std::string key = SaveTypeName(*FindFirst<Tally>());
  // The file holds no scene index, so the saver has to fall back to the active scene, 40.
  ASSERT_EQ(WriteSaveFile(dataDir() / "slot", {{"bale", SaveDict{{key, std::int32_t(12)}}}}), "");
  SaveSystem& saver = KeptSaver();
  saver.StartRoutine(saver.LoadLastScene("slot"));
  // Two builds show that the scene was really made anew, and the 12 that the restore came after
  // it. The Tally can be absent during the load, hence the test for null before its value is read.
  ASSERT_TRUE(StepUntil([] { return builds == 2 && FindFirst<Tally>() && FindFirst<Tally>()->value == 12; }, 10.0f));
}

TEST_F(LoadLastSceneTest, TheRecordedSceneIsLoaded) {
  world().scenes().LoadNow(40);
  SaveSystem& saver = KeptSaver();
  FindFirst<Tally>()->value = 6;
  saver.Save("slot");
  // Scene 41 has no Tally, so finding one with the value 6 later means that scene 40 was loaded
  // and then restored.
  world().scenes().LoadNow(41);
  saver.StartRoutine(saver.LoadLastScene("slot"));
  ASSERT_TRUE(StepUntil([] { return FindFirst<Tally>() && FindFirst<Tally>()->value == 6; }, 10.0f));
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), 40);
}

}  // namespace
