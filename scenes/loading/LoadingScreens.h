#pragma once
// The game's two scene loaders and their loading screens, made once per run and kept across
// scenes: the menus' loader with one full-screen loading screen per entry of the loading content
// (art, title, a progress bar with the percentage, and a tip picked at random for every load), and the
// toolkit's loader with its own bar. Each scene builder calls AddSceneLoaders; only the first
// call makes anything.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "scenes/loading/HorsePortraits.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine
class RandonUIPanel;

namespace scenes {

// One loading screen's moving parts, bound to the loader's callback lists.
class LoadingScreenView : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> percent;
  engine::Ref<RandonUIPanel> tips;  // one tip label per tip; a random one shows with the screen
  engine::Ref<engine::Image> portrait;  // a horse of the stable, hidden until there is one
  engine::Ref<engine::Text> portraitName;

  void SetProgress(float percent);  // 0..100
  void SetPercentText(const std::string& digits);
  std::string TipShown() const;  // the text of the tip up now, or empty
  void SetPortrait(const HorsePortrait& horse);
};

// Deals the horses' pictures, one per load, to every screen.
class LoadingTips : public engine::Component {
 public:
  std::vector<engine::Ref<LoadingScreenView>> views;
  int dealt = 0;

  void OnLoadingStart();     // bound to the loader's onLoadingStart
  void OnLoadingFinished();  // bound to its onLoadingFinished: logs the screen's frame time

 private:
  std::int64_t startFrame_ = 0;
  std::chrono::steady_clock::time_point startWall_;
};

void AddSceneLoaders(engine::World& world);

}  // namespace scenes
