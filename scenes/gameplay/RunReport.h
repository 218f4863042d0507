#pragma once
// What a run of races leaves behind: for each race the player's place, the leaderboard as the
// result screen showed it and the reward paid. The recorder lives across scene loads (each new
// race reloads the Gameplay scene); the report is written from it when the run ends.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RewardData.h"

namespace engine {
class Application;
}

namespace scenes {

struct LeaderboardLine {
  std::string riderName;
  std::string time;  // the text the row shows
};

struct ObjectiveLine {
  std::string name;
  std::string event;  // the quest kind, as content names it
  int progress = 0;
  int required = 0;
  bool completed = false;
};

// Where one horse stood when the player finished, for whoever tunes the race.
struct HorseLine {
  std::string riderName;
  bool player = false;
  bool finished = false;
  float behind = 0.0f;             // its distance to go minus the player's
  float longestBackward = 0.0f;    // seconds of its longest run the wrong way
  int checkpointsReached = 0;      // by its own count
  int checkpointsPassed = 0;       // run past by position
};

struct RaceRecord {
  int playerPosition = 0;
  int level = -1;      // index in StuntLevels; -1 outside a level
  std::string result;  // "won" or "failed"
  int stars = 0;
  std::vector<ObjectiveLine> objectives;
  std::vector<LeaderboardLine> leaderboard;
  Game::RewardData reward;
  float raceSeconds = 0.0f;  // the player's race time, for tuning
  float raceDistance = 0.0f;  // the course's length of the race, for the field's gap in seconds
  std::string strategy;      // the scripted player's, empty for a person
  int placeChanges = 0;      // of the player's place on the track, once the start is behind the field
  int cameraInsideFrames = 0;  // frames the camera stood inside an arch, the stalls, a rail or a horse
  float closestHorses = 0.0f;  // least gap between two horses' bodies during the race, metres
  std::vector<HorseLine> horses;  // in finishing order
};

// One visit of a care scene that reached its end.
struct CareRecord {
  std::string scene;
  std::string outcome;  // "won" or "failed"
  Game::RewardData gains;
  float seconds = 0.0f;  // from the start of the mini-game to its end, real time
};

class RunRecorder : public engine::Component {
 public:
  std::vector<RaceRecord> races;
  std::vector<CareRecord> care;
  std::vector<std::string> purchases;  // horses bought, by name, in order
  bool viaMenu = false;  // the scripted player began in the main menu, so it goes back there between races

  static RunRecorder& Ensure();  // the run's recorder, made (and kept across scenes) on first use
  static RunRecorder* Find();
};

// The report as JSON: seed, frames, races, care visits, the wallet, the player's horse record and
// every level of StuntLevels as the store holds it.
std::string ReportJson(engine::Application& app);
// Writes it; false with a line in the log when the file cannot be written.
bool WriteReport(engine::Application& app, const std::filesystem::path& file);

}  // namespace scenes
