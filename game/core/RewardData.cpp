#include "game/core/RewardData.h"

#include "engine/assets/Json.h"

namespace Game {

RewardData::RewardData(std::string name, int coins, int gems, int xp, int health, int energy, int love)
    : name(std::move(name)), coins(coins), gems(gems), xp(xp), health(health), energy(energy), love(love) {}

RewardData RewardData::zeroReward() { return RewardData("Zero Reward", 0, 0, 0, 0, 0, 0); }

RewardData RewardData::GetMultiplied(int multiplier) const {
  return RewardData(name, coins * multiplier, gems * multiplier, xp * multiplier, health * multiplier,
                    energy * multiplier, love * multiplier);
}

RewardData RewardData::Read(const engine::JsonNode& node) {
  return RewardData(node.GetString("name"), node.GetInt("coins"), node.GetInt("gems"), node.GetInt("xp"),
                    node.GetInt("health"), node.GetInt("energy"), node.GetInt("love"));
}

}  // namespace Game
