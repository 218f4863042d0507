#pragma once
// The content of one care scene: what it is called and says, what a visit costs, what winning it
// gives, and the numbers its mini-game is tuned by (named per scene, such as "holdSeconds").

#include <map>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/core/RewardData.h"

namespace Game {

class CareSettingsSO : public engine::DataAsset {
 public:
  std::string title;
  std::string instructions;  // the line under the title while playing
  std::string introduction;  // the start panel's text
  int coinCost = 0;          // paid when the visit starts
  RewardData reward;         // granted on a win
  std::vector<float> targets;  // the feeding's portions, in serving order
  std::map<std::string, float> values;
  std::vector<std::string> tutorial;  // the tutorial cards' texts, by number

  void Read(const engine::JsonNode& node) override;

  // A tuning value the scene needs; a missing one is logged once with the file and the name,
  // and `fallback` is used.
  float Value(const std::string& name, float fallback) const;
  int Count(const std::string& name, int fallback) const;
};

}  // namespace Game
