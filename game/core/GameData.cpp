#include "game/core/GameData.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Json.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {
namespace {
// Sums stop at the ends of the int range instead of wrapping.
std::int32_t Saturate(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GameData::AddCoins(int amount) {
  coins = Saturate(std::int64_t(coins) + amount);
  ClampCoins();
}

void GameData::SubtractCoins(int amount) {
  coins = Saturate(std::int64_t(coins) - amount);
  ClampCoins();
}

void GameData::SetCoins(int amount) {
  coins = amount;
  ClampCoins();
}

void GameData::ClampCoins() {
  // Bounds set the wrong way round keep the minimum, as a clamp of the upper bound first would.
  coins = std::max(minMaxCoins.x, std::min(coins, minMaxCoins.y));
  onCoinsUpdated.Invoke();
}

engine::SaveValue GameData::CaptureState() const { return engine::SaveDict{{"debugMode", debugMode}, {"coins", coins}}; }

void GameData::RestoreState(const engine::SaveValue& state) {
  bool debug = state["debugMode"].AsBool();
  std::int32_t saved = state["coins"].AsInt();
  debugMode = debug;
  coins = saved;
  ClampCoins();
}

void GameData::Read(const engine::JsonNode& node) {
  debugMode = node.GetBool("debugMode");
  coins = node.GetInt("coins");
  engine::JsonNode bounds = node["minMaxCoins"];
  if (!bounds.IsArray() || bounds.size() != 2) bounds.Fail("expected [least, most]");
  minMaxCoins = {bounds[0].AsInt(), bounds[1].AsInt()};
  if (minMaxCoins.x > minMaxCoins.y) bounds.Fail("the least is above the most");
  coins = std::clamp(coins, minMaxCoins.x, minMaxCoins.y);
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
