// The course and race-settings data assets: the game's own content loads, the course geometry
// round-trips, and bad data stops the load naming the file and the field.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/GameAssets.h"
#include "game/racing/CourseSO.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RacerDataSO.h"
#include "support/ContentErrors.h"

namespace {

// Loads race data, first the game's own folder and then JSON texts kept here, and checks both what
// comes out and what is refused. The refusal tests take a text that loads, swap a fragment with
// Replace, load it through LoadError and look in the message for the file and the field. This oval
// is the shared base: the geometry test loads it as it stands, and the settings test embeds it as
// the course its settings name, so changing a number here can upset tests far below. Fragments in
// the case tables have to match this text exactly, spaces included.
const char* kCourse = R"({"type": "CourseSO", "name": "Oval",
  "track": {"straightLength": 80, "turnRadius": 45, "width": 18, "startLine": 20},
  "laps": 2, "lastStretch": 90, "minMaxSpeed": [0.1, 0.3], "minMaxPosition": [-0.4, 0.4],
  "checkpoints": [0, 100, 200, 300, 438], "checkpointDepth": 1,
  "stalls": {"count": 8, "behindStartLine": 6, "spacing": 2.25},
  "fences": {"layer": 8, "panelLength": 4, "height": 1.4},
  "targets": {"offsets": [0, 2, 4], "lead": 8, "speed": 10, "maxSpeed": 30, "pathStep": 3}})";

using testing_support::Replace;

// Gives back the message of a failed load, or an empty string when the text loads, which the
// baseline checks below rely on.
std::string LoadError(const std::string& json, const std::string& file = "course.json") {
  return testing_support::LoadError(json, file);
}

TEST(RaceContentTest, TheGamesContentLoadsWithEightRewardsSevenLooksAndAFiveHorseStable) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  lib.LoadFolder(engine::AssetLibrary::DefaultFolder());
  lib.ResolveAll();
  auto& settings = lib.Get<Game::RaceSettingsSO>("RaceSettings");
  // Stops the test here, since the lines below read through this reference; the stable's size is
  // asserted for the same reason before entry 0 is used.
  ASSERT_TRUE(settings.course);
  EXPECT_GE(settings.course->checkpoints.size(), 8u);
  EXPECT_EQ(settings.rewards.size(), 8u);
  EXPECT_GE(settings.aiVariants.size(), 7u);
  ASSERT_GE(settings.stable.size(), 5u);
  EXPECT_TRUE(settings.stable[0]->isUnlocked());
  // Entry 0 is free from the start; the others must be locked and cost something, or a horse could
  // be had for nothing.
  for (std::size_t i = 1; i < settings.stable.size(); ++i) {
    EXPECT_FALSE(settings.stable[i]->isUnlocked()) << i;
    EXPECT_GT(settings.stable[i]->price(), 0) << i;
  }
  for (auto& v : settings.aiVariants) {
    EXPECT_TRUE(v->horseData.skin && v->horseData.hair && v->riderData.flag && v->riderData.skin) << v->name();
  }
  // A target longer than the whole race could not be covered before the last checkpoint ends it.
  EXPECT_LE(settings.targetDistance, settings.course->raceLength());
}

// PointAt turns a distance along the lap and a sideways offset into a point, and Project must undo
// it, giving the distance in x and the offset in y. The samples run from 0 to 440 on a lap of
// about 442.7, with offsets inside the half width of 9.
TEST(RaceContentTest, APointOnTheTrackProjectsBackToWhereItWasTaken) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  lib.LoadText(kCourse, "course.json");
  auto& c = *lib.Find<Game::CourseSO>("Oval");
  struct Case { float along, lateral; } cases[] = {{0, 0}, {30, -5}, {90, 3}, {200, -8}, {250, 7}, {350, 0}, {440, 2}};
  for (auto [along, lateral] : cases) {
    engine::Vec2 p = c.Project(c.PointAt(along, lateral));
    // Compared with AlongDelta rather than by subtraction, because a point on the start line may
    // project to 0 or to just under a full lap, and both are right.
    EXPECT_NEAR(c.AlongDelta(p.x, along), 0.0f, 1e-3f) << along;
    EXPECT_NEAR(p.y, lateral, 1e-3f) << along;
  }
  // Two straights of 80 and two half circles of radius 45: 160 + 282.74 = 442.74.
  EXPECT_NEAR(c.lapLength(), 160.0f + 2.0f * 3.14159265f * 45.0f, 1e-3f);
  // From 5 before the line to 5 after it is 10 forward. Plain subtraction would give about -432.7.
  EXPECT_NEAR(c.AlongDelta(5.0f, c.lapLength() - 5.0f), 10.0f, 1e-3f) << "across the start line";
}

TEST(RaceContentTest, BadCourseDataNamesTheFieldAndTheReason) {
  // Some cases are wrong only in relation to another field. Eight stalls 4 apart span 28 on a
  // track 18 wide, where 2.25 gives 15.75; an offset of 12 lies beyond the half width of 9; a
  // checkpoint at 900 is past the lap's 442.7. A misspelt key is reported under the name that is
  // missing, so "lapz" gives "laps".
  struct Case { std::string from, to, path; } cases[] = {
      {"\"laps\": 2", "\"laps\": 5", "laps"},
      {"\"laps\": 2", "\"lapz\": 2", "laps"},
      {"[0, 100, 200, 300, 438]", "[0, 200, 100, 300, 438]", "checkpoints[2]"},
      {"[0, 100, 200, 300, 438]", "[0]", "checkpoints"},
      {"[0, 100, 200, 300, 438]", "[0, 100, 900]", "checkpoints[2]"},
      {"\"width\": 18", "\"width\": \"wide\"", "track.width"},
      {"[0.1, 0.3]", "[0.3, 0.1]", "minMaxSpeed"},
      {"\"spacing\": 2.25", "\"spacing\": 4", "stalls.spacing"},
      {"[0, 2, 4]", "[0, 12]", "targets.offsets[1]"},
      // Values the scene would turn into a mountain of objects stop the load at once.
      {"\"panelLength\": 4", "\"panelLength\": 1e-6", "fences.panelLength"},
      {"\"pathStep\": 3", "\"pathStep\": 0.00001", "targets.pathStep"},
      {"\"straightLength\": 80", "\"straightLength\": 1e8", "track.straightLength"},
      {"\"turnRadius\": 45", "\"turnRadius\": 1e7", "track.turnRadius"},
      {"\"width\": 18", "\"width\": 1e9", "track.width"},
      {"\"count\": 8", "\"count\": 100000", "stalls.count"},
  };
  for (const auto& c : cases) {
    // Replace starts from the untouched text on each pass, so the cases do not add up.
    std::string error = LoadError(Replace(kCourse, c.from, c.to));
    // The colon after the path pins the exact field: "checkpoints:" is the list as a whole,
    // "checkpoints[2]:" one entry in it.
    EXPECT_NE(error.find("course.json: " + c.path + ":"), std::string::npos) << c.to << " -> " << error;
  }
}

TEST(RaceContentTest, SettingsNamingAMissingHorseOrCourseStopTheLoad) {
  // A template, not yet valid JSON: the bare R marks stand for rewards and are filled in below. S
  // is the stable's horse and A to G are the rivals' looks. The perfect range lies inside the good
  // one, and the target of 800 fits into two laps of 442.7.
  std::string settings = R"({"type": "RaceSettingsSO", "name": "RaceSettings", "course": "Oval",
    "raceManager": {"sprintFillTime": 8, "sprintConsumeTime": 2, "perfectHeadStartTime": 3, "targetDistance": 800,
      "rewards": [R, R, R, R, R, R, R, R], "aiVariants": ["A", "B", "C", "D", "E", "F", "G"]},
    "headStart": {"fillTime": 2.5, "goodValue": [0.55, 0.88], "perfectValue": [0.7, 0.78]},
    "playerHorse": {"customizationData": ["S"], "inputXClamp": 0.15, "boundaryCheckDistance": 4, "rotationSpeed": 5, "probeAngle": 35},
    "computerHorse": {"minMaxSpeedChangingDelay": [2, 5], "timeSprinting": 6},
    "gallop": {"speed": 9, "sprintFactor": 1.5, "turnRate": 120}})";
  // Must not contain a capital R followed by a comma, or the loop that fills the marks would never
  // end.
  std::string reward = R"({"name": "r", "coins": 1, "gems": 0, "xp": 1, "health": 0, "energy": 0, "love": 0})";
  while (settings.find("R,") != std::string::npos) settings = Replace(settings, "R,", reward + ",");
  settings = Replace(settings, "R]", reward + "]");
  std::string racers;
  // A real picture from the content folder, because a racer's flag has to load as a texture.
  const std::string flag =
      (engine::AssetLibrary::DefaultFolder() / "looks" / "flags" / "FlagIreland.png").string();
  // Writes one racer for each letter, alike except for the asset name, with a comma before each
  // one but the first.
  for (char n : std::string("ABCDEFGS"))
    racers += std::string(racers.empty() ? "" : ",") + R"({"type": "RacerDataSO", "name": ")" + n +
              R"(", "horseData": {"name": "H", "health": 1, "love": 1, "energy": 1, "level": 1, "xp": 0,
               "isUnlocked": true, "price": 0, "skin": {"color": [1, 0, 0]}, "hair": {"color": [0, 0, 0]}},
              "riderData": {"name": "R", "flag": {"texture": ")" + flag + R"("}, "skin": {"color": [1, 1, 1]}, "hair": {"color": [1, 1, 1]}}})";
  // Puts course, racers and settings into a single text, so the names resolve within it and the
  // errors carry the one file name race.json.
  auto all = [&](const std::string& s) { return "{\"assets\": [" + std::string(kCourse) + "," + racers + "," + s + "]}"; };

  // The unchanged text has to load, or the failures below might have some other cause than the
  // swapped fragment.
  EXPECT_EQ(LoadError(all(settings), "race.json"), "");
  // No racer is called Z, and the error points at its place in the list, index 1.
  EXPECT_NE(LoadError(all(Replace(settings, "\"customizationData\": [\"S\"]", "\"customizationData\": [\"S\", \"Z\"]")),
                      "race.json").find("race.json: playerHorse.customizationData[1]"), std::string::npos);
  EXPECT_NE(LoadError(all(Replace(settings, "\"course\": \"Oval\"", "\"course\": \"Nowhere\"")), "race.json")
                .find("race.json: course"), std::string::npos);
  // Turns the last look into a second A, so the names all exist and only the repetition is wrong.
  EXPECT_NE(LoadError(all(Replace(settings, "\"G\"]", "\"A\"]")), "race.json").find("aiVariants"), std::string::npos)
      << "a look listed twice";
  // The range 0.9 to 0.97 lies above the good range, which ends at 0.88.
  EXPECT_NE(LoadError(all(Replace(settings, "[0.7, 0.78]", "[0.9, 0.97]")), "race.json").find("headStart.perfectValue"),
            std::string::npos);

  // Content mistakes a player would pay for.
  struct Case { std::string from, to, path; } cases[] = {
      {"\"customizationData\": [\"S\"]", "\"customizationData\": [\"S\", \"C\"]", "raceManager.aiVariants[2]"},
      {R"("coins": 1,)", R"("coins": -1000000,)", "raceManager.rewards[0].coins"},
      {R"("love": 0})", R"("love": -5})", "raceManager.rewards[0].love"},
      {R"({"name": "r",)", R"({"name": "",)", "raceManager.rewards[0].name"},
      {R"("turnRate": 120})", R"("turnRate": 120, "acceleration": 0})", "gallop.acceleration"},
      {R"("turnRate": 120})", R"("turnRate": 120, "acceleration": 1e9})", "gallop.acceleration"},
      {R"("turnRate": 120})", R"("turnRate": 1e30})", "gallop.turnRate"},
  };
  for (const auto& c : cases) {
    std::string error = LoadError(all(Replace(settings, c.from, c.to)), "race.json");
    // The message must begin with the file name. A bad value that loads without complaint gives an
    // empty string and fails here too.
    EXPECT_EQ(error.rfind("race.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.path + ":"), std::string::npos) << c.to << " -> " << error;
  }
}

TEST(RaceContentTest, ARacersBadLooksOrEmptyNamesNameTheField) {
  const std::string flag =
      (engine::AssetLibrary::DefaultFolder() / "looks" / "flags" / "FlagIreland.png").string();
  // Looks appear in both permitted forms, by the name of a material in the same text and as an
  // inline colour. The sprite Blank has a colour but no picture, and is there for a flag case
  // below.
  const std::string racer = R"({"assets": [{"type": "Material", "name": "Red", "color": [1, 0, 0]},
    {"type": "Sprite", "name": "Blank", "color": [1, 1, 1]},
    {"type": "RacerDataSO", "name": "Bramble",
     "horseData": {"name": "Bramble", "health": 1, "love": 1, "energy": 1, "level": 1, "xp": 0,
                   "isUnlocked": true, "price": 0, "skin": "Red", "hair": {"color": [0, 0, 0]}},
     "riderData": {"name": "Rosa", "flag": {"texture": ")" + flag + R"("}, "skin": "Red", "hair": "Red"}}]})";
  ASSERT_EQ(LoadError(racer, "racers.json"), "");
  // Fragments take in their neighbours to pick one spot: "Bramble" is the name of both the asset
  // and its horse, and only the horse's is followed by "health". A flag needs a picture, so a
  // plain colour and the sprite Blank are both refused. The material without a colour is reported
  // by its place in the text, assets[0].
  struct Case { std::string from, to, path; } cases[] = {
      {R"("skin": "Red", "hair": {)", R"("skin": "Nope", "hair": {)", "horseData.skin"},
      {R"("hair": "Red"})", R"("hair": "Nope"})", "riderData.hair"},
      {R"("hair": {"color": [0, 0, 0]})", R"("hair": {"name": "plain"})", "horseData.hair"},
      {R"("name": "Red", "color": [1, 0, 0]})", R"("name": "Red"})", "assets[0]"},
      {R"("flag": {"texture": ")" + flag + R"("})", R"("flag": {"color": [1, 1, 1]})", "riderData.flag"},
      {R"("flag": {"texture": ")" + flag + R"("})", R"("flag": "Blank")", "riderData.flag"},
      {R"("name": "Bramble", "health")", R"("name": "", "health")", "horseData.name"},
      {R"("name": "Rosa")", R"("name": "")", "riderData.name"},
      {R"("type": "RacerDataSO", "name": "Bramble")", R"("type": "RacerDataSO", "name": "")", "name"},
  };
  for (const auto& c : cases) {
    std::string error = LoadError(Replace(racer, c.from, c.to), "racers.json");
    EXPECT_EQ(error.rfind("racers.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.path + ":"), std::string::npos) << c.to << " -> " << error;
  }
}

}  // namespace
