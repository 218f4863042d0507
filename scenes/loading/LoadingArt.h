#pragma once
// The loading screens' pictures, painted once per run from the screen's colours: a sky, the sun,
// rolling hills, the track with its white rail, and the stable's horses drawn by the renderer
// when one is available.

#include "engine/render/Material.h"
#include "game/core/LoadingScreensSO.h"

namespace scenes {

engine::SpritePtr LoadingArt(const LoadingScreensSO::Screen& look, int index);

}  // namespace scenes
