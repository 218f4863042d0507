#pragma once
// The stats bar across the top of the main menu: seven counters (coins, gems, health, love,
// energy, level, XP) and a gain effect per counter that flies a token to it when the value rises.

namespace engine {
class SceneObject;
}
namespace Game {
class StatsUIManager;
}

namespace scenes {

Game::StatsUIManager& BuildStatsBar(engine::SceneObject& canvas);

}  // namespace scenes
