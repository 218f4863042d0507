#pragma once
// The content of the loading screens: how long the loading stretch lasts on this platform, the
// tips shown one per load, and each screen's title and colours (by the index the menus pick).

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/render/Color.h"

class LoadingScreensSO : public engine::DataAsset {
 public:
  struct Screen {
    std::string title;
    std::string caption;
    engine::Color sky;
    engine::Color ground;
    engine::Color accent;
  };
  float consistentLoadingTime = 5.0f;
  std::vector<std::string> tips;
  std::vector<Screen> screens;

  void Read(const engine::JsonNode& node) override;
};
