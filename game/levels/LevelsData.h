#pragma once
// An ordered list of levels (one list per game mode) and the level being played. The list's name
// is part of every key its levels' flags are kept under, so renaming the asset forgets all the
// progress saved for it. The flags are read from the typed store whenever the asset is enabled
// and by LoadData; they are written only by SaveData.
//
// Content: {"type": "LevelsData", "name": "StuntLevels", "levels": ["StuntLevel1", ...]}

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/scene/Ref.h"

namespace BRIXTOOLS::LevelManagement {

class LevelData;

class LevelsData : public engine::DataAsset {
 public:
  std::vector<engine::Ref<LevelData>> levels;  // in play order; index 0 is the first level

  // The level being played or about to be; kept in memory only. Writing it applies no bounds
  // (SetCurrentLevelIndex clamps).
  std::int32_t CurrentLevelIndex = 0;
  virtual void SetCurrentLevelIndex(int index);  // clamped to 0..count-1
  // levels[CurrentLevelIndex], or null (with a log line) when the index is outside the list.
  LevelData* CurrentLevel() const;
  int count() const { return int(levels.size()); }
  int IndexOf(const LevelData* level) const;  // -1 when not in the list

  void LoadData();
  void SaveData();

  // The keys of level i in this list, e.g. "StuntLevelsleVEl2UNLOCked" (the typed store adds its
  // bool or integer tags around them).
  std::string UnlockedKey(int index) const;
  std::string HighScoreKey(int index) const;
  std::string CompletedKey(int index) const;

  void Read(const engine::JsonNode& node) override;
  void Resolve(const engine::AssetLibrary& lib) override;
  void OnEnabled() override { LoadData(); }

 private:
  std::vector<std::string> levelNames_;
};

}  // namespace BRIXTOOLS::LevelManagement
