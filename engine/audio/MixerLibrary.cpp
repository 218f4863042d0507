/*
 * Fills the function table from the SDL_mixer shared library.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  return LoadOnce<MixerLibrary>(
      [](MixerLibrary& m) {
        SharedLibrary lib("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
// For Volume this becomes lib.Find(m.Volume, "Mix_Volume"), so member and symbol can't drift
// apart.
#define GALLOP_MIXER_FIND(name) lib.Find(m.name, "Mix_" #name);
        GALLOP_MIXER_FUNCTIONS(GALLOP_MIXER_FIND)
#undef GALLOP_MIXER_FIND
        return lib.error();
      },
      error);
}

}  // namespace engine
