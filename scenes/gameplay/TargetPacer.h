#pragma once
// Keeps the carrier of the course's target points a fixed lead ahead of the leading horse, so
// the computer horses always chase a point just in front of them whatever pace the race runs
// at. It sets the speed of the carrier's path follower; the race manager starts the follower.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class WaypointFollower;
}

namespace Game {
class CourseSO;
class RaceManager;
}  // namespace Game

namespace scenes {

class TargetPacer : public engine::Component {
 public:
  engine::Ref<Game::CourseSO> course;
  engine::Ref<engine::WaypointFollower> mover;
  engine::Ref<Game::RaceManager> raceManager;
  float gain = 1.5f;  // extra units per second per unit of lead missing

  // How far the carrier is ahead of the foremost horse, along the track.
  float LeadOverField() const;

  void OnFrame() override;
};

}  // namespace scenes
