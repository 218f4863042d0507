#pragma once
// Every data asset type the game reads from assets/.

namespace engine {
class AssetLibrary;
}

namespace game {
void RegisterAssetTypes(engine::AssetLibrary& library);
}
