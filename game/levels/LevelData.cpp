/*
 * Loads a level in two steps: Read takes and checks the fields, keeping an icon given by name as
 * text, and Resolve looks that name up in the library. Completion and scores start from zero on
 * each Read, while the unlocked flag comes from the content.
 */
#include "game/levels/LevelData.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"

namespace BRIXTOOLS::LevelManagement {

void LevelData::SetScore(int value) {
  currentScore = value;
  // With a best of 3, a run of 2 sets currentScore to 2 and leaves highScore at 3.
  if (value > highScore) highScore = value;
}

engine::Template LevelData::LevelTemplate() const {
  return templateMaker ? templateMaker(*this) : engine::Template{};
}

void LevelData::Read(const engine::JsonNode& node) {
  levelName = node.GetString("levelName");
  if (levelName.empty()) node["levelName"].Fail("a level needs a name to show");
  description = node.GetString("description");
  engine::JsonNode iconNode = node["icon"];
  // Cleared first, so a name from an earlier Read can't make Resolve replace an inline sprite.
  iconName_.clear();
  if (iconNode.IsString())
    iconName_ = iconNode.AsString();
  else if (iconNode.IsObject())
    icon = engine::Sprite::FromJson(iconNode);
  else
    iconNode.Fail("expected the name of a sprite asset or a sprite");
  isUnlocked = node.GetBool("isUnlocked");
  hasCompleted = false;
  currentScore = highScore = 0;
  auto count = [&](const engine::JsonNode& parent, const char* key) {
    int v = parent.GetInt(key);
    if (v < 0) parent[key].Fail("must not be negative");
    return v;
  };
  minimumHorseLevel = count(node, "minimumHorseLevel");
  minimumXP = count(node, "minimumXP");
  engine::JsonNode costs = node["costs"];
  healthCost = count(costs, "health");
  loveCost = count(costs, "love");
  energyCost = count(costs, "energy");
  race.Read(node["race"]);
}

void LevelData::Resolve(const engine::AssetLibrary& lib) {
  if (!iconName_.empty()) icon = lib.Get<engine::SpriteAsset>(iconName_, "icon").sprite;
  race.Resolve(lib, "race");
}

}  // namespace BRIXTOOLS::LevelManagement
