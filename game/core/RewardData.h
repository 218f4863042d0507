#pragma once
// A reward as the result screens pay it: coins and gems into the wallet, the rest into the
// player's horse. A plain value, copied wherever it goes.

#include <string>

namespace engine {
class JsonNode;
}

namespace Game {

struct RewardData {
  std::string name;
  int coins = 0;
  int gems = 0;
  int xp = 0;
  int health = 0;
  int energy = 0;
  int love = 0;

  RewardData() = default;
  RewardData(std::string name, int coins, int gems, int xp, int health, int energy, int love);

  static RewardData zeroReward();  // a fresh "Zero Reward" each time, so nobody can change it
  RewardData GetMultiplied(int multiplier) const;  // name kept, every amount times multiplier

  // {"name":..,"coins":..,"gems":..,"xp":..,"health":..,"energy":..,"love":..}, all required.
  static RewardData Read(const engine::JsonNode& node);

  bool operator==(const RewardData&) const = default;
};

// Amounts added or multiplied stop at the ends of the int range instead of wrapping round: a
// balance at the top must not turn into a debt.
int AddAmounts(int a, int b);
int MultiplyAmount(int a, int b);

}  // namespace Game
