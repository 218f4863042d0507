#pragma once
// Small race scenes for tests: a course of checkpoints in a straight line or a square, stalls,
// target points on a path, the game and race managers, and two to six horses with riders. Each
// builder returns what it made so a test can reach in; nothing here asserts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/RacerDataSO.h"
#include "support/TestWorld.h"

namespace Game {
class AITarget;
class Barrier;
class CheckPoint;
class GameplayCore;
class HeadStart;
class Horse;
class HorseAI;
class LapController;
class PlayerHorse;
class RaceManager;
class RaceUI;
class LevelFinishUI;
}  // namespace Game

namespace BRIXTOOLS::Utils {
class MaterialChanger;
}

namespace race_fixture {

engine::MaterialPtr Look(const std::string& name);  // a material for a record's looks
// The look a changer last painted onto its model, or null when it painted none.
engine::MaterialPtr PaintedLook(const BRIXTOOLS::Utils::MaterialChanger& changer);

struct Course {
  Game::LapController* lapController = nullptr;
  std::vector<Game::CheckPoint*> checkPoints;
  Game::AITarget* targets = nullptr;
  std::vector<Game::Barrier*> barriers;
};

struct Race {
  Game::GameManager* gameManager = nullptr;
  Game::RaceManager* raceManager = nullptr;
  Game::GameplayCore* gameplayCore = nullptr;
  Game::RaceUI* raceUI = nullptr;
  Game::HeadStart* headStart = nullptr;
  Course course;
  Game::PlayerHorse* player = nullptr;
  std::vector<Game::HorseAI*> computers;
  std::vector<Game::Horse*> horses;  // the race manager's list, player first
};

struct RaceSetup {
  std::vector<engine::Vec3> checkPoints{{0, 0, 20}, {0, 0, 60}, {0, 0, 100}};
  int laps = 1;
  int computers = 3;
  int stalls = -1;     // -1: one per horse
  int variants = -1;   // -1: one per computer horse
  float targetDistance = 1e9f;  // by default horses finish at the last checkpoint
  float sprintFillTime = 10.0f;
  float sprintConsumeTime = 2.0f;
  float perfectHeadStartTime = 3.0f;
  int stable = 5;  // records in the player's stable
  bool withGauge = true;
  bool withDisplay = true;
  float lastStretch = 1000.0f;
};

class RaceFixture : public TestWorld {
 protected:
  // A racer record held by the asset library (so it lives for the run), enabled like content.
  Game::RacerDataSO& MakeRecord(const std::string& name, int health = 50, int love = 50, int energy = 50);
  // The stable on its own: a game manager and a player's horse showing `count` records.
  Game::PlayerHorse& MakeStable(int count, bool raceHorse = false);

  Game::GameManager& MakeGameManager();
  Course MakeCourse(const RaceSetup& setup);
  Race MakeRace(const RaceSetup& setup = {});


  Race race;
};

}  // namespace race_fixture
