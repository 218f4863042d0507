#pragma once
// The race speed a player picks on the settings screen: full speed, or slower for a player who
// wants more time to steer and to tap the start. Stored in the preference store; races play at it.

#include <algorithm>
#include <array>
#include <string_view>

#include "game/core/BrixPlayerPrefs.h"

namespace scenes {

inline constexpr std::string_view kRaceSpeedKey = "raceSpeed";
inline constexpr std::array<std::string_view, 3> kRaceSpeedNames = {"Full speed", "Relaxed", "Gentle"};
inline constexpr std::array<float, 3> kRaceSpeedScales = {1.0f, 0.75f, 0.5f};

// The stored choice, 0 when there is none; a stored value out of range is brought back into it.
inline int StoredRaceSpeed() {
  return std::clamp(BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt(kRaceSpeedKey), 0,
                    int(kRaceSpeedScales.size()) - 1);
}

}  // namespace scenes
