#pragma once
// What the local ad networks show: adverts for the game itself, made from its content — a horse
// of the stable with its price, a care scene, a tip from the loading screens.

#include "engine/packages/ads/AdTypes.h"

namespace engine {
class AssetLibrary;
}

namespace scenes {

engine::ads::CreativeSource MakeCreativeSource(const engine::AssetLibrary& library);

}  // namespace scenes
