#include "engine/platform/SdlLibrary.h"

#include <SDL_syswm.h>

#include <type_traits>

#include "engine/platform/SharedLibrary.h"

namespace engine {

// The types spelled out in the list are the very ones SDL declares.
#define GALLOP_SDL_DECLARED(name)
#define GALLOP_SDL_SAME_TYPE(name, type) \
  static_assert(std::is_same_v<type, decltype(&::SDL_##name)>);
GALLOP_SDL_FUNCTIONS(GALLOP_SDL_DECLARED, GALLOP_SDL_SAME_TYPE)
#undef GALLOP_SDL_DECLARED
#undef GALLOP_SDL_SAME_TYPE

const SdlLibrary* SdlLibrary::Get(std::string& error) {
  return LoadOnce<SdlLibrary>(
      [](SdlLibrary& s) {
        // The soname SDL_mixer and SDL_ttf are linked against, so all three share one SDL.
        SharedLibrary lib("SDL2", {"libSDL2-2.0.so.0"});
#define GALLOP_SDL_FIND(name, ...) lib.Find(s.name, "SDL_" #name);
        GALLOP_SDL_FUNCTIONS(GALLOP_SDL_FIND, GALLOP_SDL_FIND)
#undef GALLOP_SDL_FIND
        return lib.error();
      },
      error);
}

}  // namespace engine
