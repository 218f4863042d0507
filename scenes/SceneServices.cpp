#include "scenes/SceneServices.h"

#include "scenes/ads/AdServices.h"
#include "scenes/loading/LoadingScreens.h"

namespace scenes {

void AddSceneServices(engine::World& world) {
  // The adverts first: the loaders ask the ad manager for banners and interstitials.
  AddAdServices(world);
  AddSceneLoaders(world);
}

}  // namespace scenes
