/*
 * Checks the application from two sides. The GallopBinaryTest cases run the built program through
 * a shell and judge it by its exit code, its printed text and the files it leaves, while the
 * ApplicationTest cases build an Application inside the test process and look at its state
 * directly. Both give each run temporary folders, so runs share data only where a test passes the
 * same folder twice. Exit code 2 stands for a start that was refused, and 0 for a normal end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "game/GameAssets.h"
#include "scenes/Scenes.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the built gallop binary with the given arguments.
RunResult RunGallop(const std::string& args) {
  // The string goes through a shell, so paths in the arguments need Quote, and 2>&1 brings error
  // text into the same pipe as normal output.
  std::string cmd = std::string(GALLOP_TEST_BINARY_DIR) + "/gallop " + args + " 2>&1";
  RunResult r;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  // The pipe is read to its end first, because a child that fills a pipe nobody reads would block
  // and never exit.
  int status = ::pclose(pipe);
  // A run ended by a signal counts as -1, the same as a pipe that could not be opened, so neither
  // can pass for a real exit code.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Single quotes keep spaces and shell characters literal; the path itself must not contain a
// single quote.
std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(GallopBinaryTest, HeadlessRunStopsAtFramesWithExitZeroAndWritesItsDataFolder) {
  TempDir data;
  RunResult r = RunGallop("--headless --frames 120 --data-dir " + Quote(data.path()));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "gallop.log"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
  // The log is read only after RunGallop has waited for the process to end, so its closing line is
  // already there.
  std::ifstream log(data.path() / "gallop.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("after 120 frames"), std::string::npos) << text;
}

TEST(GallopBinaryTest, NamedSceneLoads) {
  TempDir data;
  RunResult r = RunGallop("--headless --scene Gameplay --frames 10 --data-dir " + Quote(data.path()));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The scene name is well formed as an argument and fails only when it is looked up, yet the exit
// code is the same 2 as for a bad flag.
TEST(GallopBinaryTest, UnknownSceneStopsWithExitTwo) {
  TempDir data;
  RunResult r = RunGallop("--headless --scene Nowhere --frames 10 --data-dir " + Quote(data.path()));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("no such scene: Nowhere"), std::string::npos) << r.output;
}

TEST(GallopBinaryTest, BadFlagExitsTwoWithUsage) {
  RunResult r = RunGallop("--no-such-flag");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--no-such-flag"), std::string::npos) << r.output;
  // Finding another option's name in the output shows that the usage was printed as well as the
  // complaint.
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(GallopBinaryTest, HelpExitsZero) {
  RunResult r = RunGallop("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--frames"), std::string::npos);
}

TEST(GallopBinaryTest, BadDataFileStopsTheStartWithExitTwoNamingFileAndField) {
  TempDir data, assets;
  // The temporary stream is destroyed at the end of the statement, which writes the file out
  // before the program starts.
  std::ofstream(assets.path() / "broken.json") << R"({"type": "NoSuchType"})";
  RunResult r = RunGallop("--headless --frames 5 --data-dir " + Quote(data.path()) + " --assets-dir " +
                          Quote(assets.path()));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("broken.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("type"), std::string::npos) << r.output;
}

TEST(GallopBinaryTest, ACourseValueThatWouldExhaustMemoryIsADataErrorNotAKill) {
  TempDir data, assets;
  // Starts from a full copy of the default assets, so the one changed value is the only reason
  // left for the start to fail.
  std::filesystem::copy(AssetLibrary::DefaultFolder(), assets.path(), std::filesystem::copy_options::recursive);
  std::filesystem::path course = assets.path() / "race" / "course.json";
  std::ifstream in(course);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  auto at = text.find("\"panelLength\":");
  ASSERT_NE(at, std::string::npos);
  // Replaces everything from the key up to the next comma or closing brace, so the old number need
  // not be known: "panelLength": 2.5, becomes "panelLength": 1e-6, with the comma kept. Only the
  // first such key in the file is changed.
  text.replace(at, text.find_first_of(",}", at) - at, "\"panelLength\": 1e-6");
  std::ofstream(course) << text;
  RunResult r = RunGallop("--headless --frames 5 --data-dir " + Quote(data.path()) + " --assets-dir " +
                          Quote(assets.path()));
  // A process killed for using too much memory would not return 2, so this tells a reported data
  // error from a crash.
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("course.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("fences.panelLength"), std::string::npos) << r.output;
}

// The scripted player of a plain start plays as a person does: from the menu into a race and back
// after each one, buying the next horse in the stable once the coins are there.
TEST(GallopBinaryTest, AutoplayFromTheMenuGoesBackThereBetweenRacesAndBuysAHorseWhenItCan) {
  TempDir data;
  std::filesystem::path report = data.path() / "report.json";
  RunResult r = RunGallop("--headless --autoplay --races 4 --seed 5 --no-analytics --data-dir " +
                          Quote(data.path()) + " --report " + Quote(report));
  // An assertion, not an expectation, because parsing a report that was never written would throw
  // and hide the program's output.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(report);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["races"].size(), 4u);
  // Must hold before back() is called below, which is not allowed on an empty array.
  ASSERT_FALSE(j["purchases"].empty()) << r.output;
  // The latest purchase is also the horse in use at the end, so buying one selects it.
  EXPECT_EQ(j["selectedHorse"], j["purchases"].back());
  std::size_t menus = 0;
  // Counts the menu builds by searching on from one character past the last hit. Four races need
  // at least four: one at the start and one after each of the first three.
  for (std::size_t at = r.output.find("Scene MainMenu built"); at != std::string::npos;
       at = r.output.find("Scene MainMenu built", at + 1))
    ++menus;
  EXPECT_GE(menus, 4u) << "the menu is built again after each race but the last";
}

// A horse that cannot pay the next race is taken to the care game that gives back what it lacks,
// and the run goes on from the menu. Here the horse starts with the energy for one race only and
// no race gives energy back, so only the feeding can get it to the second race.
TEST(GallopBinaryTest, AutoplayFromTheMenuVisitsACareGameWhenTheHorseCannotPayTheNextRace) {
  TempDir data, assets;
  std::filesystem::copy(AssetLibrary::DefaultFolder(), assets.path(), std::filesystem::copy_options::recursive);
  // Loads one asset file, applies the change to each entry of its "assets" list and writes it
  // back. Both streams are temporaries, so the file is closed after reading before it is opened
  // for writing, and is complete when the lambda returns.
  auto edit = [&](const std::filesystem::path& file, auto&& change) {
    nlohmann::json j = nlohmann::json::parse(std::ifstream(assets.path() / file));
    for (nlohmann::json& a : j["assets"]) change(a);
    std::ofstream(assets.path() / file) << j.dump(2);
  };
  edit("racers/stable.json", [](nlohmann::json& a) {
    // Setting 5 is what leaves energy for a single race; the second can then be paid only by what
    // the care visit gives.
    if (a["name"] == "Mustang") a["horseData"]["energy"] = 5;
  });
  edit("levels/StuntLevels.json", [](nlohmann::json& a) {
    // Entries without a race are passed over, since indexing a missing key on a mutable JSON value
    // would insert it.
    if (a.contains("race"))
      for (nlohmann::json& reward : a["race"]["rewards"]) reward["energy"] = 0;
  });
  std::filesystem::path report = data.path() / "report.json";
  RunResult r = RunGallop("--headless --autoplay --races 2 --seed 5 --no-analytics --data-dir " + Quote(data.path()) +
                          " --assets-dir " + Quote(assets.path()) + " --report " + Quote(report));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json j = nlohmann::json::parse(std::ifstream(report));
  EXPECT_EQ(j["races"].size(), 2u) << r.output;
  // Stops here unless there was exactly one visit, because the lines below read the first element.
  ASSERT_EQ(j["care"].size(), 1u) << r.output;
  EXPECT_EQ(j["care"][0]["scene"], "Feed") << "energy is what it lacks; feeding gives the most of it";
  EXPECT_EQ(j["care"][0]["outcome"], "won");
  EXPECT_EQ(j["care"][0]["gains"]["energy"], 20);
  EXPECT_GT(j["care"][0]["time"].get<double>(), 0.0);
  EXPECT_NE(r.output.find("a visit to Feed first"), std::string::npos) << r.output;
  // Menu, race, menu (not fit), feeding, menu, race.
  std::size_t feed = r.output.find("Scene Feed built");
  ASSERT_NE(feed, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Scene MainMenu built", feed), std::string::npos) << "back to the menu after the visit";
}

// Without the coins for a care visit that helps, the run ends in the menu instead of waiting there.
TEST(GallopBinaryTest, AutoplayEndsInTheMenuWhenNeitherTheRaceNorACareVisitCanBePaid) {
  TempDir data, assets;
  std::filesystem::copy(AssetLibrary::DefaultFolder(), assets.path(), std::filesystem::copy_options::recursive);
  nlohmann::json j = nlohmann::json::parse(std::ifstream(assets.path() / "racers/stable.json"));
  for (nlohmann::json& a : j["assets"])
    if (a["name"] == "Mustang") a["horseData"]["energy"] = 0;  // cannot pay even the first race
  std::ofstream(assets.path() / "racers/stable.json") << j.dump(2);
  // Raises the price of every care game, so whichever one the player would choose is out of reach.
  // The files are rewritten in place and none is added while the folder is being walked.
  for (const auto& file : std::filesystem::directory_iterator(assets.path() / "care")) {
    nlohmann::json care = nlohmann::json::parse(std::ifstream(file.path()));
    care["coinCost"] = 100000;  // beyond a new player's wallet
    std::ofstream(file.path()) << care.dump(2);
  }
  std::filesystem::path report = data.path() / "report.json";
  RunResult r = RunGallop("--headless --autoplay --races 2 --seed 5 --no-analytics --data-dir " + Quote(data.path()) +
                          " --assets-dir " + Quote(assets.path()) + " --report " + Quote(report));
  // Having nothing affordable to do is a normal end, not an error, and the report is still written
  // with empty lists.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json out = nlohmann::json::parse(std::ifstream(report));
  EXPECT_TRUE(out["races"].empty());
  EXPECT_TRUE(out["care"].empty());
  EXPECT_NE(r.output.find("nor a care visit that helps"), std::string::npos) << r.output;
}

TEST(GallopBinaryTest, ALogFileThatCannotBeWrittenIsSaidOnStderrAndTheRunGoesOn) {
  TempDir data;
  // A folder cannot be opened as a file for writing even by root, so this fails for any user,
  // which removing write permission would not.
  std::filesystem::create_directories(data.path() / "gallop.log");  // a folder in its place
  RunResult r = RunGallop("--headless --frames 5 --data-dir " + Quote(data.path()));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("cannot write the log file"), std::string::npos) << r.output;
}

// --- the application in process ---

struct Saver : Component {
  // Static, so the count can be read after the run without holding on to the component. It
  // outlives a test too, so the test sets it back to 0 first.
  static inline int disabled = 0;
  void OnDisabled() override { ++disabled; }
};

// Leaves the frame count unset, so a test that calls Run must set one, ask to quit or expect the
// start to fail. The assets folder is the test's own and holds only what the test puts in it.
Options HeadlessOptions(const TempDir& data, const TempDir& assets) {
  Options o;
  o.headless = true;
  o.dataDir = data.path();
  o.assetsDir = assets.path();
  o.seed = 1;
  return o;
}

TEST(ApplicationTest, RunStopsAfterFramesAndDisablesEverythingOnTheWayOut) {
  TempDir data, assets;
  Options o = HeadlessOptions(data, assets);
  o.frames = 7;
  Application app(o);
  app.registerScenes = scenes::RegisterScenes;
  app.firstScene = "MainMenu";
  // The object is made from the start event, once the application has a world to hold it.
  app.onStarted.Add([&] { CreateObject("saver").AddComponent<Saver>(); });
  Saver::disabled = 0;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 7);
  // Exactly 1 means the component was disabled on the way out and not a second time.
  EXPECT_EQ(Saver::disabled, 1);
  EXPECT_FALSE(app.store().IsOpen());
}

TEST(ApplicationTest, StoreWritesOfARunAreThereForTheNextRun) {
  TempDir data, assets;
  {
    // The inner block destroys the first application before the next one opens the same data
    // folder, which can be held by one at a time.
    Options o = HeadlessOptions(data, assets);
    o.frames = 2;
    Application app(o);
    app.onStarted.Add([&] { PreferenceStore::Current().SetInt("Coins", 250); });
    ASSERT_EQ(app.Run(), 0);
  }
  Application again(HeadlessOptions(data, assets));
  // Start alone is enough to read the stored value; no frame is run.
  ASSERT_TRUE(again.Start()) << again.errorMessage();
  EXPECT_EQ(again.store().GetInt("Coins"), 250);
}

TEST(ApplicationTest, DataAssetErrorFailsTheStartAndRunReturnsTwo) {
  TempDir data, assets;
  std::filesystem::create_directories(assets.path() / "racers");
  std::ofstream(assets.path() / "racers" / "bad.json") << "{ this is not json";
  {
    Application app(HeadlessOptions(data, assets));
    // The types are registered here but not for the second application below; text that is not
    // JSON stops both.
    app.registerAssetTypes = game::RegisterAssetTypes;
    EXPECT_FALSE(app.Start());
    EXPECT_NE(app.errorMessage().find("bad.json"), std::string::npos) << app.errorMessage();
    EXPECT_NE(app.errorMessage().find("not valid JSON"), std::string::npos) << app.errorMessage();
  }

  Application second(HeadlessOptions(data, assets));
  // Run reports the failure on stderr itself, whereas Start leaves it in errorMessage for the
  // caller.
  testing::internal::CaptureStderr();
  EXPECT_EQ(second.Run(), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
}

struct Probe : DataAsset {
  // Both flags begin as false, so a callback that is never called fails the test just as a closed
  // store would.
  static inline bool storeOpenWhenEnabled = false;
  static inline bool storeOpenWhenDisabled = false;
  void OnEnabled() override { storeOpenWhenEnabled = PreferenceStore::Current().IsOpen(); }
  void OnDisabled() override { storeOpenWhenDisabled = PreferenceStore::Current().IsOpen(); }
};

TEST(ApplicationTest, DataAssetsAreEnabledAfterTheStoreOpensAndDisabledAtShutdown) {
  TempDir data, assets;
  std::ofstream(assets.path() / "probe.json") << R"({"type": "Probe"})";
  Options o = HeadlessOptions(data, assets);
  o.frames = 1;
  Application app(o);
  // The name given here is what the "type" field in probe.json is matched against.
  app.registerAssetTypes = [](AssetLibrary& lib) { lib.RegisterType<Probe>("Probe"); };
  ASSERT_EQ(app.Run(), 0);
  EXPECT_TRUE(Probe::storeOpenWhenEnabled);
  EXPECT_TRUE(Probe::storeOpenWhenDisabled) << "assets may save while being disabled";
}

TEST(ApplicationTest, RequestQuitEndsTheLoopAfterTheCurrentFrame) {
  TempDir data, assets;
  Application app(HeadlessOptions(data, assets));
  app.onFrameEnd.Add([&] {
    // The frame count already includes the current frame when this event fires, so asking at 3
    // ends the run with 3. No frame limit is set, so the request is the only thing here that ends
    // the loop.
    if (app.framesRun() == 3) app.RequestQuit();
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 3);
}

}  // namespace

namespace {

TEST(ApplicationTest, ASecondGameOnTheSameDataFolderIsRefusedAndTheFirstKeepsItsProgress) {
  TempDir data, assets;
  Options o = HeadlessOptions(data, assets);
  o.frames = 3;
  // An earlier run's number, longer than any this one can have, is replaced whole.
  std::filesystem::create_directories(o.dataDir);
  // The leftover file alone must not block the start: what counts is whether a running game holds
  // the folder, not that the file exists.
  std::ofstream(o.dataDir / "gallop.lock") << "12345678901234567890\n";
  // Held by pointer so that it can be destroyed in the middle of the test, which releases the
  // folder for the third application.
  auto first = std::make_unique<Application>(o);
  ASSERT_TRUE(first->Start()) << first->errorMessage();
  std::ifstream lock(o.dataDir / "gallop.lock");
  // Compares the whole content, so digits left over from the longer old number would show up here.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lock), {}), std::to_string(::getpid()) + "\n");
  first->store().SetInt("Coins", 400);
  {
    Application second(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(second.Run(), 2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("in use by another copy of the game"), std::string::npos) << said;
    // Both applications live in this process, so the holder named in the message has the test's
    // own process id.
    EXPECT_NE(said.find(std::to_string(::getpid())), std::string::npos) << "names the process: " << said;
  }
  // The first application still runs a frame after the refusal, and its coins are then read back
  // by the third, so the failed start disturbed neither.
  first->Frame();
  first.reset();
  Application third(o);  // free again once the first is gone
  ASSERT_TRUE(third.Start()) << third.errorMessage();
  EXPECT_EQ(third.store().GetInt("Coins"), 400);
}

}  // namespace
