#pragma once
// How the main menu's screens arrive: the hub glides in from the left, the mode card and the
// popups grow in, the level list rises into place and the stable card slides in from the left.
// Each replays whenever its screen opens again.

namespace scenes {

struct HubParts;
struct ModeParts;
struct LevelScreenParts;
struct StableScreenParts;

void AnimateMenuScreens(const HubParts& hub, const ModeParts& modes, const LevelScreenParts& levels,
                        const StableScreenParts& stable);

}  // namespace scenes
