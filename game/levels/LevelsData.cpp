/*
 * Turns the level names in content into references to level assets, and carries each level's
 * unlocked flag, high score and completed flag to and from the preference store. Read collects the
 * names, Resolve looks them up afterwards, and LoadData lays the saved values over the levels.
 * Keys hold a level's position, not its name, so reordering the list hands saved progress to other
 * levels.
 */
#include "game/levels/LevelsData.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/levels/LevelData.h"

namespace BRIXTOOLS::LevelManagement {

using DataManagement::BrixPlayerPrefs;

// The uneven letter case is part of the stored key: altering one letter cuts players off from what
// they have saved.
std::string LevelsData::UnlockedKey(int index) const { return fmt::format("{0}leVEl{1}UNLOCked", name(), index); }
std::string LevelsData::HighScoreKey(int index) const { return fmt::format("{0}leVEl{1}HighsCOrE", name(), index); }
std::string LevelsData::CompletedKey(int index) const { return fmt::format("{0}leVEl{1}COMPLEteD", name(), index); }

void LevelsData::SetCurrentLevelIndex(int index) {
  // With three levels, -1 becomes 0 and 7 becomes 2. An empty list is handled apart because
  // std::clamp is undefined when the upper bound, here -1, lies below the lower.
  CurrentLevelIndex = levels.empty() ? 0 : std::clamp(index, 0, count() - 1);
}

LevelData* LevelsData::CurrentLevel() const {
  if (CurrentLevelIndex < 0 || CurrentLevelIndex >= count()) {
    engine::Log::Error("{}: no level {} (the list holds {})", name(), CurrentLevelIndex, count());
    return nullptr;
  }
  return levels[std::size_t(CurrentLevelIndex)].get();
}

int LevelsData::IndexOf(const LevelData* level) const {
  for (int i = 0; i < count(); ++i)
    if (levels[std::size_t(i)].get() == level) return i;
  return -1;
}

void LevelsData::LoadData() {
  for (int i = 0; i < count(); ++i) {
    LevelData* level = levels[std::size_t(i)].get();
    // A null entry still takes up its index, so the keys of the levels after it do not shift.
    if (!level) continue;
    // A missing entry keeps the level as the content made it.
    if (BrixPlayerPrefs::HasBool(UnlockedKey(i))) level->isUnlocked = BrixPlayerPrefs::LoadBool(UnlockedKey(i));
    if (BrixPlayerPrefs::HasInt(HighScoreKey(i))) level->highScore = BrixPlayerPrefs::LoadInt(HighScoreKey(i));
    if (BrixPlayerPrefs::HasBool(CompletedKey(i))) level->hasCompleted = BrixPlayerPrefs::LoadBool(CompletedKey(i));
  }
}

void LevelsData::SaveData() {
  for (int i = 0; i < count(); ++i) {
    const LevelData* level = levels[std::size_t(i)].get();
    if (!level) continue;
    BrixPlayerPrefs::SaveBool(level->isUnlocked, UnlockedKey(i));
    BrixPlayerPrefs::SaveBool(level->hasCompleted, CompletedKey(i));
    BrixPlayerPrefs::SaveInt(level->highScore, HighScoreKey(i));
  }
}

void LevelsData::Read(const engine::JsonNode& node) {
  engine::JsonNode list = node["levels"];
  levelNames_.clear();
  std::set<std::string> seen;
  for (const engine::JsonNode& n : list.Elements()) {
    std::string level = n.AsString();
    // A level listed twice would have two sets of keys, and IndexOf would find only its first
    // position.
    if (!seen.insert(level).second) n.Fail(fmt::format("'{}' is listed twice", level));
    levelNames_.push_back(std::move(level));
  }
  if (levelNames_.empty()) list.Fail("a level list needs at least one level");
}

void LevelsData::Resolve(const engine::AssetLibrary& lib) {
  levels.clear();
  for (std::size_t i = 0; i < levelNames_.size(); ++i)
    levels.emplace_back(&lib.Get<LevelData>(levelNames_[i], fmt::format("levels[{}]", i)));
}

}  // namespace BRIXTOOLS::LevelManagement
