#pragma once
// The game's two scene loaders and their loading screens, made once per run and kept across
// scenes: the menus' loader with one full-screen loading screen per entry of the loading content
// (art, title, a progress bar with the percentage, and a tip that changes every load), and the
// toolkit's loader with its own bar. Each scene builder calls AddSceneLoaders; only the first
// call makes anything.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace scenes {

// One loading screen's moving parts, bound to the loader's callback lists.
class LoadingScreenView : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> percent;
  engine::Ref<engine::Text> tip;

  void SetProgress(float percent);  // 0..100
  void SetPercentText(const std::string& digits);
  void SetTip(const std::string& text);
};

// Deals the tips, one per load, to every screen.
class LoadingTips : public engine::Component {
 public:
  std::vector<std::string> tips;
  std::vector<engine::Ref<LoadingScreenView>> views;
  int dealt = 0;

  void OnLoadingStart();  // bound to the loader's onLoadingStart
};

void AddSceneLoaders(engine::World& world);

}  // namespace scenes
