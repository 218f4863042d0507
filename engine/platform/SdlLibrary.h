#pragma once
// SDL2, loaded when something first needs it (a window, the sound device, a picture drawn off
// screen) rather than with the program: behind it come X11, Wayland, the sound servers, dbus and
// a few dozen more libraries that a headless run never uses. Only SDL's headers are compiled in,
// for its types; every SDL function the engine calls is in this table.

#include <SDL.h>

#include <string>
#include <type_traits>

struct SDL_SysWMinfo;  // SDL_syswm.h brings Xlib's macros along: only the window guard includes it

namespace engine {

// Every SDL function the engine calls, by its name without "SDL_": the table's members and the
// names looked up are both made from this list. X_TYPED spells out the type of the one whose
// declaration is not included here (SDL_syswm.h).
#define GALLOP_SDL_FUNCTIONS(X, X_TYPED)                              \
  /* Start and stop, errors, time */                                  \
  X(InitSubSystem)                                                    \
  X(QuitSubSystem)                                                    \
  X(WasInit)                                                          \
  X(GetError)                                                         \
  X(SetHint)                                                          \
  X(Delay)                                                            \
  X(GetPerformanceCounter)                                            \
  X(GetPerformanceFrequency)                                          \
  /* The window and its events */                                     \
  X(CreateWindow)                                                     \
  X(DestroyWindow)                                                    \
  X(GetWindowSize)                                                    \
  X_TYPED(GetWindowWMInfo, SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*)) \
  X(PollEvent)                                                        \
  X(ShowSimpleMessageBox)                                             \
  /* Sound (the device itself is SDL_mixer's) */                      \
  X(BuildAudioCVT)                                                    \
  X(ConvertAudio)                                                     \
  X(GetCurrentAudioDriver)                                            \
  /* Drawing */                                                       \
  X(CreateRenderer)                                                   \
  X(CreateSoftwareRenderer)                                           \
  X(DestroyRenderer)                                                  \
  X(GetRendererInfo)                                                  \
  X(GetRendererOutputSize)                                            \
  X(RenderTargetSupported)                                            \
  X(GetRenderTarget)                                                  \
  X(SetRenderTarget)                                                  \
  X(SetRenderDrawColor)                                               \
  X(SetRenderDrawBlendMode)                                           \
  X(RenderClear)                                                      \
  X(RenderFillRect)                                                   \
  X(RenderGeometry)                                                   \
  X(RenderCopy)                                                       \
  X(RenderReadPixels)                                                 \
  X(RenderFlush)                                                      \
  X(RenderPresent)                                                    \
  /* Textures and images in memory */                                 \
  X(CreateTexture)                                                    \
  X(CreateTextureFromSurface)                                         \
  X(DestroyTexture)                                                   \
  X(UpdateTexture)                                                    \
  X(QueryTexture)                                                     \
  X(SetTextureBlendMode)                                              \
  X(SetTextureScaleMode)                                              \
  X(CreateRGBSurfaceWithFormat)                                       \
  X(FreeSurface)                                                      \
  X(RWFromConstMem)

struct SdlLibrary {
#define GALLOP_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
#define GALLOP_SDL_TYPED_MEMBER(name, type) std::type_identity_t<type> name = nullptr;
  GALLOP_SDL_FUNCTIONS(GALLOP_SDL_MEMBER, GALLOP_SDL_TYPED_MEMBER)
#undef GALLOP_SDL_MEMBER
#undef GALLOP_SDL_TYPED_MEMBER

  // The library, loaded on the first call (from any thread, once); null with the reason in
  // `error` ("SDL2 not found (...)", "SDL2 has no SDL_...") when it cannot be used.
  static const SdlLibrary* Get(std::string& error);
};

}  // namespace engine
