#pragma once
// The course: its checkpoints in running order, the number of laps, and the moving target points
// the horses steer toward. It measures a lap once and answers how far a horse still has to run.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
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
  void CalculateLapDistance();  // again after the checkpoints change (the legs follow by themselves)
  float CalculateDistanceRemainingToLastLapCheckPoint(const Horse& horse) const;
  float CalculateDistanceRemainingToFinishLine(const Horse& horse) const;

 private:
  // The checkpoints' places and the legs between them, measured once and again only when a
  // checkpoint moves or the list changes, so a horse's distance is one distance and a sum.
  struct Leg {
    engine::ObjectId entry;       // the list's entry when measured
    engine::ObjectId checkPoint;  // the live checkpoint measured, none for an empty entry
    std::uint64_t version = 0;    // its pose version then
    engine::Vec3 at{0.0f};
    float toNext = 0.0f;  // distance to the next checkpoint; 0 after the last
  };
  void Measure() const;
  const std::vector<Leg>& Legs() const;
  void ReportCourseFault(const char* what) const;
  mutable std::vector<Leg> legs_;
  mutable std::uint64_t measuredEpoch_ = ~std::uint64_t(0);
  mutable bool reportedFault_ = false;  // one log line for a broken course, not one a frame
};

}  // namespace Game
