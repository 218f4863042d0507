#pragma once
// Keeps the carrier of the course's target points a fixed lead ahead of the horses that chase
// it, so they always steer for a point just in front of them whatever pace the race runs at: the
// computer horses while the race runs (a player far ahead must not drag their target round the
// bend, where the straight line to it would cut through the inner fence), and the player's horse
// once it has finished and its own navigation takes over. It sets the speed of the carrier's path
// follower; the race manager starts the follower.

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

  // How far the carrier is ahead of the foremost horse chasing it, along the track.
  float LeadOverField() const;

  void OnFrame() override;
};

}  // namespace scenes
