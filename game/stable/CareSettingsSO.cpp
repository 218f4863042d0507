/*
 * Fills a care scene's settings from a JSON node, reporting bad values at the node that holds
 * them, and looks up tuning numbers by name. The lists and the value map are cleared first, so a
 * second Read() keeps nothing from the first.
 */
#include "game/stable/CareSettingsSO.h"

#include <cmath>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace Game {

void CareSettingsSO::Read(const engine::JsonNode& node) {
  title = node.GetString("title");
  instructions = node.GetString("instructions");
  introduction = node.GetString("introduction");
  coinCost = node.GetInt("coinCost");
  if (coinCost < 0) node["coinCost"].Fail("a visit cannot pay the player; use 0 or more");
  reward = RewardData::Read(node["reward"]);
  targets.clear();
  if (node.Has("targets")) {
    for (const engine::JsonNode& t : node["targets"].Elements()) {
      float v = t.AsFloat();
      // The negated test also catches NaN, which fails both comparisons.
      if (!(v > 0.0f && v <= 1.0f)) t.Fail("a portion's target is a meter value above 0 and at most 1");
      targets.push_back(v);
    }
    // Leaving "targets" out is allowed and gives no portions; an empty list is an error.
    if (targets.empty()) node["targets"].Fail("needs at least one portion");
  }
  values.clear();
  if (node.Has("values")) {
    engine::JsonNode v = node["values"];
    for (const std::string& key : v.Keys()) {
      float number = v[key].AsFloat();
      if (!std::isfinite(number) || number < 0.0f) v[key].Fail("must be a number of 0 or more");
      values[key] = number;
    }
  }
  tutorial.clear();
  if (node.Has("tutorial"))
    for (const engine::JsonNode& t : node["tutorial"].Elements()) tutorial.push_back(t.AsString());
}

float CareSettingsSO::Value(const std::string& name, float fallback) const {
  auto it = values.find(name);
  if (it != values.end()) return it->second;
  engine::Log::Error("{} ({}): no value \"{}\"; using {}", this->name(), sourceFile(), name, fallback);
  return fallback;
}

int CareSettingsSO::Count(const std::string& name, int fallback) const {
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
  return int(std::lround(Value(name, float(fallback))));
}

}  // namespace Game
