#pragma once
// The component on every horse model, in the race and in the stable. It shows the horse of its
// racer record, holds the horse's locomotion controller and rider, and keeps the horse's race
// progress: the checkpoint it heads for, its lap, the distance still to run, its rank and time.
// Progress moves only while the game manager says a race is running.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AnimalController;
}
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}

namespace Game {

class CheckPoint;
class LapController;
class RacerDataSO;
class Rider;

class Horse : public engine::Component {
 public:
  engine::Ref<RacerDataSO> racerData;
  engine::Ref<BRIXTOOLS::Utils::MaterialChanger> skinMaterialChanger;
  engine::Ref<BRIXTOOLS::Utils::MaterialChanger> hairMaterialChanger;
  engine::Ref<engine::AnimalController> animal;  // taken from this object when created
  engine::Ref<Rider> rider;                       // set by the rider

  // Race progress.
  bool isRaceHorse = true;  // false for horses shown in the stable
  bool hasFinishedRace = false;
  int position = 0;  // rank, 1 leading
  float distanceRemaining = 0.0f;
  int currentLap = 1;
  int currentCheckpointIndex = 0;  // the checkpoint to reach next
  float timeTakenToFinishRace = 0.0f;
  // Past the line a finished horse eases down to this pace, units per second; 0 keeps the pace it
  // crossed at (a sprint stops either way).
  float runOnPace = 0.0f;

  LapController* lapController() const;  // the race manager's course
  CheckPoint* currentCheckPoint() const;
  CheckPoint* lastCheckPoint() const;  // the one passed last; null before the first
  int lapsRemaining() const;
  float distanceCovered() const;

  void CalculateDistance();
  // The distance CalculateDistance would set now, or nothing while it would set none.
  std::optional<float> DistanceToFinishNow() const;
  // CalculateDistance with the distance already measured this moment (DistanceToFinishNow);
  // false when the horse's finish ran, whose hooks may have moved anything.
  bool TakeDistance(std::optional<float> now);
  void CalculatePositionBasedOnDistance(const std::vector<engine::Ref<Horse>>& horses);
  bool keepsRank() const;  // held at the gate or over the line: its rank stays as it is
  // Finished at the last checkpoint: out of the race, its distance and rank stay as they were at
  // the line while it runs on past it.
  bool isOverTheLine() const { return overTheLine_; }
  void IncrementCheckPoint();
  void SetTimeTaken(float value) { timeTakenToFinishRace = value; }

  void UpdateData(RacerDataSO* racerDataSO);
  virtual void SetRider(Rider* newRider);
  virtual void EnableHorse(bool active);
  virtual void OnRaceFinished();
  // The race is over for this horse: no sprint, ease down to the run-on pace, and give others
  // the right of way.
  void PullUp();
  virtual void UpdateHorse();  // paint the record's skin and hair

  // What the editor did when values changed: fill empty changer references from the changers of
  // this object and its active children, by their objects' names ("hair", "skin").
  virtual void ValidateReferences();

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;  // the race timer

 private:
  friend class RaceManager;
  void SetCheckPointIndex(int index);
  std::uint64_t rankWalkMark_ = 0;  // the race manager's walk that last met this horse
  float measuredAt_ = 0.0f;          // the race clock when the distance was last measured
  float lastFrameTime_ = 0.0f;       // the clock's last tick: the stride the legs ran in it
  void StopClockAtTheLine(const CheckPoint& line);
  bool overTheLine_ = false;
};

}  // namespace Game
