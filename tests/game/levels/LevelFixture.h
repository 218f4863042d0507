/*
 * Builds the JSON of a small championship as text and gives tests a world that loads it. The parts
 * are tied together by name: the levels name the course Oval, and the list names L0, L1 and L2, so
 * a renamed part must be renamed on both sides. LevelWorld writes the text to a file while the
 * application is configured, and its accessors then look the assets up by name. Tests rely on the
 * exact costs and on the exact spelling of the text, which some of them edit by search and
 * replace.
 */
#pragma once
// A small championship for the level tests: one course and a list named StuntLevels of three
// levels (the first unlocked) with rising costs, written to the test's assets folder.

#include <fstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "support/TestWorld.h"

namespace level_testing {

inline const char* kCourse = R"({"type": "CourseSO", "name": "Oval",
  "track": {"straightLength": 80, "turnRadius": 45, "width": 18, "startLine": 20},
  "laps": 1, "lastStretch": 90, "minMaxSpeed": [0.1, 0.3], "minMaxPosition": [-0.4, 0.4],
  "checkpoints": [0, 100, 200, 300, 438], "checkpointDepth": 1,
  "stalls": {"count": 8, "behindStartLine": 6, "spacing": 2.25},
  "fences": {"layer": 8, "panelLength": 4, "height": 1.4},
  "targets": {"offsets": [0, 2, 4], "lead": 8, "speed": 10, "maxSpeed": 30, "pathStep": 3}})";

// One level; `extra` replaces nothing, it is appended inside the object.
inline std::string LevelJson(const std::string& name, bool unlocked, int health, int love, int energy) {
  std::string rewards;
  // Writes eight places, p1 to p8, with coins falling by ten: 100 for p1 and 100 - 10 * 7 = 30 for
  // p8. The comma goes before each entry but the first, so the array has no trailing one.
  for (int i = 0; i < 8; ++i)
    rewards += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i + 1) + R"(", "coins": )" +
               std::to_string(100 - 10 * i) + R"(, "gems": 0, "xp": 10, "health": 0, "energy": 0, "love": 0})";
  return R"({"type": "LevelData", "name": ")" + name + R"(", "levelName": "Level )" + name +
         R"(", "description": "A race", "icon": {"name": "Icon", "color": [1, 0, 0]}, "isUnlocked": )" +
         (unlocked ? "true" : "false") + R"(, "minimumHorseLevel": 0, "minimumXP": 0,
    "costs": {"health": )" + std::to_string(health) + R"(, "love": )" + std::to_string(love) +
         R"(, "energy": )" + std::to_string(energy) + R"(},
    "race": {"course": "Oval", "laps": 1, "rivalPace": [0.0, 0.2], "rivalPosition": [-0.4, 0.4],
      "rewards": [)" + rewards + R"(],
      "objectives": [{"name": "Good start", "description": "d", "event": "goodStart", "required": 1},
                     {"name": "Podium", "description": "d", "event": "topThree", "required": 1}]}})";
}

inline std::string ChampionshipJson() {
  // The numbers are health, love and energy in that order. L2 asks 150 love so that a horse with
  // 100 of each is still refused.
  return std::string(R"({"assets": [)") + kCourse + "," + LevelJson("L0", true, 20, 10, 5) + "," +
         LevelJson("L1", false, 25, 15, 10) + "," + LevelJson("L2", false, 30, 150, 15) +
         R"(, {"type": "LevelsData", "name": "StuntLevels", "levels": ["L0", "L1", "L2"]}]})";
}

class LevelWorld : public TestWorld {
 protected:
  void Configure(engine::Application& app) override {
    TestWorld::Configure(app);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when Configure returns.
    std::ofstream(assetsDir() / "levels.json") << ChampionshipJson();
  }
  // Looks the list up afresh on each call, so a test can go on using it after Restart has loaded
  // the assets again. A reference kept from before the restart should not be used.
  BRIXTOOLS::LevelManagement::LevelsData& levels() {
    return app().assets().Get<BRIXTOOLS::LevelManagement::LevelsData>("StuntLevels");
  }
  // The index is not checked; it must be 0, 1 or 2.
  BRIXTOOLS::LevelManagement::LevelData& level(int i) { return *levels().levels[std::size_t(i)]; }
};

}  // namespace level_testing
