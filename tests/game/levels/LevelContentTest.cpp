// The championship's content: the game's StuntLevels list, and bad level data stopping the load
// with the file, the field and the reason.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/GameAssets.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/racing/CourseSO.h"
#include "support/ContentErrors.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

using BRIXTOOLS::LevelManagement::LevelData;
using BRIXTOOLS::LevelManagement::LevelsData;

// Binds every call in these tests to the name levels.json, which is the name the bad cases later
// look for in the message. An empty result means the text loaded without an error.
std::string LoadError(const std::string& json) { return testing_support::LoadError(json, "levels.json"); }
using testing_support::Replace;

TEST(LevelContentTest, StuntLevelsIsAChampionshipOfAtLeastTenLevelsWithRisingCostsAndRewards) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  // The asset types are registered before the folder is read, and the references are resolved
  // before the test follows them from the list to its levels and from a level to its course.
  lib.LoadFolder(engine::AssetLibrary::DefaultFolder());
  lib.ResolveAll();
  auto& list = lib.Get<LevelsData>("StuntLevels");
  // An assertion, not an expectation: a list that is too short ends the test here instead of going
  // on to compare its levels.
  ASSERT_GE(list.count(), 10);
  for (int i = 0; i < list.count(); ++i) {
    const LevelData& level = *list.levels[std::size_t(i)];
    SCOPED_TRACE(level.levelName);
    // Exactly one level starts open, the one at index 0.
    EXPECT_EQ(level.isUnlocked, i == 0);
    EXPECT_FALSE(level.description.empty());
    EXPECT_TRUE(level.icon);
    ASSERT_TRUE(level.race.course);
    EXPECT_GE(level.race.objectives.size(), 1u);
    EXPECT_LE(level.race.objectives.size(), 3u);
    // Level 0 has nothing before it. Without this line i - 1 would be -1, which turns into a huge
    // index once cast to std::size_t.
    if (i == 0) continue;
    const LevelData& before = *list.levels[std::size_t(i - 1)];
    // Only the sum of the three costs is compared, and it may stay equal, so a single cost may
    // fall if the others make up for it. The first reward's coins and the rivals' top pace must
    // strictly rise.
    EXPECT_GE(level.healthCost + level.loveCost + level.energyCost,
              before.healthCost + before.loveCost + before.energyCost);
    EXPECT_GT(level.race.rewards[0].coins, before.race.rewards[0].coins);
    EXPECT_GT(level.race.rivalPace.max, before.race.rivalPace.max);
  }
}

// The baseline for the cases below: they edit this same text, so an error there comes from the
// edit and not from the fixture.
TEST(LevelContentTest, TheTestChampionshipLoads) { EXPECT_EQ(LoadError(level_testing::ChampionshipJson()), ""); }

struct BadLevel {
  const char* what;
  // Must match the championship's JSON character for character, spaces included, or the edit finds
  // nothing to change.
  const char* from;
  const char* to;
  const char* error;  // part of the message
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.what; }

class BadLevelContent : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelContent, StopsTheLoadNamingTheField) {
  const BadLevel& c = GetParam();
  std::string error = LoadError(Replace(level_testing::ChampionshipJson(), c.from, c.to));
  EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Each case turns one rule of the valid text wrong while keeping it parseable. The laps case
// includes "rivalPace" so that it matches a level and not the course, whose laps are followed by
// "lastStretch". The empty objectives case hands the old array to a spare key "x", and the rewards
// case drops p1, leaving seven of eight.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelContent,
    ::testing::Values(
        BadLevel{"NegativeCost", R"("health": 20)", R"("health": -1)", "costs.health: must not be negative"},
        BadLevel{"FourLaps", R"("laps": 1, "rivalPace")", R"("laps": 4, "rivalPace")", "race.laps: must be 1, 2 or 3"},
        BadLevel{"UnknownCourse", R"("course": "Oval")", R"("course": "Nowhere")", "no data asset named 'Nowhere'"},
        BadLevel{"UnknownObjective", R"("event": "goodStart")", R"("event": "fly")", "unknown objective event 'fly'"},
        BadLevel{"ObjectivesOutOfOrder", R"("event": "goodStart")", R"("event": "win")", "objectives run in race order"},
        BadLevel{"NoObjectives", R"("objectives": [)", R"("objectives": [], "x": [)", "one to three objectives"},
        BadLevel{"ZeroRequired", R"("required": 1})", R"("required": 0})", "required: must be at least 1"},
        BadLevel{"FewRewards", R"("rewards": [{"name": "p1", "coins": 100, "gems": 0, "xp": 10, "health": 0, "energy": 0, "love": 0},)",
                 R"("rewards": [)", "eight places"},
        BadLevel{"MissingLevel", R"("levels": ["L0", "L1", "L2"])", R"("levels": ["L0", "L9"])", "no data asset named 'L9'"},
        BadLevel{"LevelTwice", R"("levels": ["L0", "L1", "L2"])", R"("levels": ["L0", "L0"])", "listed twice"},
        BadLevel{"EmptyList", R"("levels": ["L0", "L1", "L2"])", R"("levels": [])", "at least one level"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.what); });

}  // namespace
