#pragma once
// Pictures of the stable's horses for the loading screens, drawn by the renderer from the horse
// models in their own coats: each horse stands alone in a small studio far from any scene, one
// camera takes its picture, and the studio goes again. Made once, the first time a loading
// screen asks, since pictures can only be taken of objects that are already up.

#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace scenes {

struct HorsePortrait {
  std::string name;
  engine::SpritePtr picture;
};

std::vector<HorsePortrait> TakeHorsePortraits(int width, int height);

}  // namespace scenes
