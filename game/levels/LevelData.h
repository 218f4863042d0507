#pragma once
// One level of a level list: what the level buttons show (name, description, icon), the flags the
// game keeps for it on the device (unlocked, completed, best score), the stat costs a horse pays
// to enter it, and the race it plays (its course, laps, rivals' pace, rewards and objectives).
// The flags live here in memory; the level list that holds the level reads and writes them.
//
// Content: {"type": "LevelData", "name": "StuntLevel1", "levelName": ..., "description": ...,
//   "icon": <sprite name or sprite>, "isUnlocked": bool, "minimumHorseLevel": n, "minimumXP": n,
//   "costs": {"health": n, "love": n, "energy": n}, "race": {...}}  (race: see LevelRace.h)

#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "game/levels/LevelRace.h"

namespace BRIXTOOLS::LevelManagement {

class LevelData : public engine::DataAsset {
 public:
  std::string levelName;
  std::string description;
  engine::SpritePtr icon;
  bool isUnlocked = false;
  bool hasCompleted = false;
  std::int32_t currentScore = 0;  // of the last run; not kept on the device
  std::int32_t highScore = 0;     // the game keeps the level's star count here
  std::int32_t minimumHorseLevel = 0;
  std::int32_t minimumXP = 0;
  std::int32_t energyCost = 0;
  std::int32_t loveCost = 0;
  std::int32_t healthCost = 0;
  Game::LevelRace race;  // what the level's template builds

  const std::string& LevelName() const { return levelName; }
  const std::string& Description() const { return description; }
  const engine::SpritePtr& Icon() const { return icon; }
  bool IsUnlocked() const { return isUnlocked; }
  bool HasCompleted() const { return hasCompleted; }
  int Score() const { return currentScore; }
  int HighScore() const { return highScore; }

  void Unlock(bool active) { isUnlocked = active; }
  void Complete(bool active) { hasCompleted = active; }
  void SetScore(int value);  // the high score only ever rises through this
  void SetHighScore(int value) { highScore = value; }

  // The factory of the level's object tree (a root with a Level component). The scenes layer
  // knows how to build a race and installs the maker of level templates at start-up; without
  // one the template is empty.
  engine::Template LevelTemplate() const;
  static inline std::function<engine::Template(const LevelData&)> templateMaker;

  void Read(const engine::JsonNode& node) override;
  void Resolve(const engine::AssetLibrary& lib) override;

 private:
  std::string iconName_;
};

}  // namespace BRIXTOOLS::LevelManagement
