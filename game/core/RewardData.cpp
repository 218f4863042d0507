/*
 * Builds, scales and reads rewards, and holds the limited arithmetic that wallet and stat changes
 * share. Amounts are computed in 64 bits and then cut to the int range. Negative amounts and empty
 * names are refused only when reading content; the constructor takes what it is given.
 */
#include "game/core/RewardData.h"

#include <cstdint>
#include <limits>

#include "engine/assets/Json.h"

namespace Game {
namespace {

int ToIntRange(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return int(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace

// Widening one operand first matters: 2147483647 + 1 is held as 2147483648 and cut to 2147483647,
// while a plain int sum would overflow.
int AddAmounts(int a, int b) { return ToIntRange(std::int64_t(a) + b); }
// The product of two 32-bit ints fits in 64 bits: 100000 * 100000 is 10000000000, cut to
// 2147483647.
int MultiplyAmount(int a, int b) { return ToIntRange(std::int64_t(a) * b); }

RewardData::RewardData(std::string name, int coins, int gems, int xp, int health, int energy, int love)
    : name(std::move(name)), coins(coins), gems(gems), xp(xp), health(health), energy(energy), love(love) {}

RewardData RewardData::zeroReward() { return RewardData("Zero Reward", 0, 0, 0, 0, 0, 0); }

RewardData RewardData::GetMultiplied(int multiplier) const {
  return RewardData(name, MultiplyAmount(coins, multiplier), MultiplyAmount(gems, multiplier),
                    MultiplyAmount(xp, multiplier), MultiplyAmount(health, multiplier),
                    MultiplyAmount(energy, multiplier), MultiplyAmount(love, multiplier));
}

RewardData RewardData::Read(const engine::JsonNode& node) {
  // A reward gives: a negative amount in content would take coins or stats away behind the
  // player's back (and could push the wallet below zero).
  auto amount = [&](std::string_view key) {
    int value = node.GetInt(key);
    if (value < 0) node[key].Fail("a reward amount may not be negative");
    return value;
  };
  std::string name = node.GetString("name");
  if (name.empty()) node["name"].Fail("a reward needs a name");
  // C++ does not fix the order in which these arguments are evaluated, so with several bad amounts
  // any of them may be reported first.
  return RewardData(name, amount("coins"), amount("gems"), amount("xp"), amount("health"), amount("energy"),
                    amount("love"));
}

}  // namespace Game
