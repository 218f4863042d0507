#pragma once
// The seven stats a player sees; a stat display item says which one it shows.

#include <cstdint>

namespace Game {

enum class StatType : std::int32_t {
  Energy = 0,
  Health = 1,
  Love = 2,
  Level = 3,
  XP = 4,
  Coins = 5,
  Gems = 6,
};

}  // namespace Game
