#pragma once
// The game's advert machinery, made once per run and kept across scenes: the ad manager with its
// two network adapters set up from the AdSettings data asset (--no-ads switches adverts off for the
// run), the scene ads manager with its message panel, the creatives the local networks show
// (made from the game's own content: the stable's horses, the care scenes, the loading tips), and
// with --autoplay the scripted player's hand on the adverts.

namespace engine {
class World;
}

namespace scenes {

void AddAdServices(engine::World& world);

}  // namespace scenes
