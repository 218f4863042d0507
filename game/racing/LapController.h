#pragma once
// The course: its checkpoints in running order, the number of laps, and the moving target points
// the horses steer toward. It measures a lap once and answers how far a horse still has to run.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/racing/MinMax.h"

namespace engine {
class SceneObject;
}

namespace Game {

class AITarget;
class CheckPoint;
class Horse;

class LapController : public engine::Component {
 public:
  int _laps = 1;
  std::vector<engine::Ref<CheckPoint>> _checkPoints;  // element 0 is the start
  float lastStretch = 1000.0f;   // computer horses sprint home from this remaining distance
  engine::Ref<AITarget> targetManager;
  MinMax minMaxSpeed;     // added to the forward speed of computer horses
  MinMax minMaxPosition;  // added to their positional speed
  int currentLap = 0;     // the course's own; horses keep theirs
  float lapDistance = 0.0f;
  float raceDistance = 0.0f;

  int lapsCount() const { return _laps; }
  const std::vector<engine::Ref<CheckPoint>>& checkPoints() const { return _checkPoints; }
  int checkPointsCount() const { return int(_checkPoints.size()); }
  CheckPoint* startCheckPoint() const;
  CheckPoint* lastCheckPoint() const;
  engine::SceneObject* playerTarget() const;  // target point 0
  engine::SceneObject* aITarget() const;      // a fresh draw from points 1.. on every read

  void OnCreated() override;
  void CalculateLapDistance();  // again after the checkpoints change
  float CalculateDistanceRemainingToLastLapCheckPoint(const Horse& horse) const;
  float CalculateDistanceRemainingToFinishLine(const Horse& horse) const;

 private:
  float CheckPointDistance(int from, int to) const;
  void ReportCourseFault(const char* what) const;
  mutable bool reportedFault_ = false;  // one log line for a broken course, not one a frame
};

}  // namespace Game
