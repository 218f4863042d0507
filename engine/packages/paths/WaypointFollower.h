#pragma once
// Moves its own scene object along a closed path of points at a constant speed, from the moment it
// is started. Whatever hangs below the object (target points, markers) is carried along.

#include <vector>

#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"

namespace engine {

class WaypointFollower : public Component {
 public:
  std::vector<Vec3> points;    // world positions in running order; the last leads back to the first
  float speed = 10.0f;         // units per second along the path
  bool faceAlongPath = true;   // turn the object to face the leg it runs
  bool closedLoop = true;      // false: stop at the last point
  CallbackList<> onLoopClosed;      // raised each time the object passes the first point again

  void StartMoving();  // from where it is, toward the next point
  void StopMoving();
  bool isMoving() const { return moving_; }
  int nextPoint() const { return next_; }
  int loopsCompleted() const { return loops_; }

  void Advance(float dt);  // one step along the path; run every frame while moving

  void OnFrame() override;

 private:
  bool moving_ = false;
  int next_ = 0;
  int loops_ = 0;
  bool lapOpen_ = false;  // left the last point for the first
};

}  // namespace engine
