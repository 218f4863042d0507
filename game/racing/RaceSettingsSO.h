#pragma once
// Everything a race scene sets on its race pieces that is not the course itself: the race
// manager's gauges, head start, finish distance, rewards and computer-racer looks; the start
// gauge's speed and windows; the player's stable and steering; the computer horses' pacing; and
// the gallop every horse runs at. The Gameplay scene builder copies these onto the components.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"
#include "game/racing/MinMax.h"

namespace Game {

class CourseSO;
class RacerDataSO;

class RaceSettingsSO : public engine::DataAsset {
 public:
  engine::Ref<CourseSO> course;

  // Race manager.
  float sprintFillTime = 8.0f;
  float sprintConsumeTime = 2.0f;
  float perfectHeadStartTime = 3.0f;
  float targetDistance = 1.0f;
  std::vector<RewardData> rewards;  // element 0 for 1st place
  std::vector<engine::Ref<RacerDataSO>> aiVariants;

  // Start gauge.
  float headStartFillTime = 2.5f;
  MinMax goodValue;
  MinMax perfectValue;

  // Player's horse.
  std::vector<engine::Ref<RacerDataSO>> stable;  // the player's customizationData
  float inputXClamp = 0.15f;
  float boundaryCheckDistance = 4.0f;
  float rotationSpeed = 5.0f;
  float probeAngle = 35.0f;  // side probes look this many degrees off straight ahead

  // Computer horses.
  MinMax minMaxSpeedChangingDelay;
  float timeSprinting = 0.0f;
  int count = 7;  // computer horses beside the player's; "count" of computerHorse, optional

  // Every horse's gallop.
  float gallopSpeed = 9.0f;  // units per second
  float sprintFactor = 1.5f;
  float scrapeSlowdown = 0.0f;  // share of the pace a horse loses rubbing a rail or another horse
  float turnRate = 120.0f;  // degrees per second at full sideways input
  float acceleration = 20.0f;  // units per second squared: how quickly a horse reaches a new pace
  float bodyLength = 0.0f;  // the room a horse takes, nose to tail; 0: horses pass through each other
  float bodyWidth = 0.0f;   // and across
  float runOnPace = 0.0f;   // a finished horse eases down to this past the line; 0 keeps its pace

  void Read(const engine::JsonNode& node) override;
  void Resolve(const engine::AssetLibrary& lib) override;

 private:
  std::string courseName_;
  std::vector<std::string> variantNames_, stableNames_;
};

}  // namespace Game
