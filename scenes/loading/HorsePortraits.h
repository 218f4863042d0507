#pragma once
// Pictures of the stable's horses for the loading screens and the adverts, drawn by the renderer
// from the horse models in their own coats: each horse stands alone in a small studio far from
// any scene, one camera takes its picture, and the studio goes again. Taken once a run, the
// first time a screen asks, since pictures can only be taken of objects that are already up;
// a run whose frames nobody sees (headless, no screenshot to write) takes none.

#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace scenes {

struct HorsePortrait {
  std::string name;
  engine::SpritePtr picture;
};

std::vector<HorsePortrait> TakeHorsePortraits(int width, int height);

// The run's pictures at the loading screens' size, taken at the first call that has a use for
// them (empty while frames are not being seen, and when there is nothing to draw with).
const std::vector<HorsePortrait>& HorsePortraits();

}  // namespace scenes
