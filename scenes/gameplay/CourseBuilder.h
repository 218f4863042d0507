#pragma once
// Builds a race course from its data: the ground, the fences, the checkpoint triggers, the
// starting stalls, the carrier of the moving target points and the scenery. The level templates
// build their course with it.

#include <vector>

#include "game/racing/MinMax.h"

namespace engine {
class SceneObject;
class WaypointFollower;
}  // namespace engine
namespace Game {
class AITarget;
class Barrier;
class CourseSO;
class LapController;
}  // namespace Game

namespace scenes {

struct CourseParts {
  Game::LapController* lapController = nullptr;
  std::vector<Game::Barrier*> stalls;
  Game::AITarget* targets = nullptr;
  engine::WaypointFollower* carrier = nullptr;
  engine::SceneObject* gateModel = nullptr;
};

// The race a course is run as: its laps and the computer horses' pace ranges.
struct CourseRace {
  int laps = 1;
  Game::MinMax pace;      // added to a computer horse's forward speed
  Game::MinMax position;  // added to its positional speed
};

CourseParts BuildCourse(engine::SceneObject& root, const Game::CourseSO& course, const CourseRace& race);

// The race's length as the lap controller measures it (checkpoint to checkpoint), for the finish.
float MeasuredRaceLength(const Game::CourseSO& course, int laps);

}  // namespace scenes
