#pragma once
// SDL2, loaded when something first needs it (a window, the sound device, a picture drawn off
// screen) rather than with the program: behind it come X11, Wayland, the sound servers, dbus and
// a few dozen more libraries that a headless run never uses. Only SDL's headers are compiled in,
// for its types; every SDL function the engine calls is in this table.

#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;  // SDL_syswm.h brings Xlib's macros along: only the window guard includes it

namespace engine {

struct SdlLibrary {
  // Start and stop, errors, time
  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&::SDL_WasInit) WasInit = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::SDL_SetHint) SetHint = nullptr;
  decltype(&::SDL_Delay) Delay = nullptr;
  decltype(&::SDL_GetPerformanceCounter) GetPerformanceCounter = nullptr;
  decltype(&::SDL_GetPerformanceFrequency) GetPerformanceFrequency = nullptr;
  // The window and its events
  decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
  SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
  decltype(&::SDL_PollEvent) PollEvent = nullptr;
  decltype(&::SDL_ShowSimpleMessageBox) ShowSimpleMessageBox = nullptr;
  // Sound (the device itself is SDL_mixer's)
  decltype(&::SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
  decltype(&::SDL_ConvertAudio) ConvertAudio = nullptr;
  decltype(&::SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
  // Drawing
  decltype(&::SDL_CreateRenderer) CreateRenderer = nullptr;
  decltype(&::SDL_CreateSoftwareRenderer) CreateSoftwareRenderer = nullptr;
  decltype(&::SDL_DestroyRenderer) DestroyRenderer = nullptr;
  decltype(&::SDL_GetRendererInfo) GetRendererInfo = nullptr;
  decltype(&::SDL_GetRendererOutputSize) GetRendererOutputSize = nullptr;
  decltype(&::SDL_RenderTargetSupported) RenderTargetSupported = nullptr;
  decltype(&::SDL_GetRenderTarget) GetRenderTarget = nullptr;
  decltype(&::SDL_SetRenderTarget) SetRenderTarget = nullptr;
  decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor = nullptr;
  decltype(&::SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode = nullptr;
  decltype(&::SDL_RenderClear) RenderClear = nullptr;
  decltype(&::SDL_RenderFillRect) RenderFillRect = nullptr;
  decltype(&::SDL_RenderGeometry) RenderGeometry = nullptr;
  decltype(&::SDL_RenderCopy) RenderCopy = nullptr;
  decltype(&::SDL_RenderReadPixels) RenderReadPixels = nullptr;
  decltype(&::SDL_RenderFlush) RenderFlush = nullptr;
  decltype(&::SDL_RenderPresent) RenderPresent = nullptr;
  // Textures and images in memory
  decltype(&::SDL_CreateTexture) CreateTexture = nullptr;
  decltype(&::SDL_CreateTextureFromSurface) CreateTextureFromSurface = nullptr;
  decltype(&::SDL_DestroyTexture) DestroyTexture = nullptr;
  decltype(&::SDL_UpdateTexture) UpdateTexture = nullptr;
  decltype(&::SDL_QueryTexture) QueryTexture = nullptr;
  decltype(&::SDL_SetTextureBlendMode) SetTextureBlendMode = nullptr;
  decltype(&::SDL_SetTextureScaleMode) SetTextureScaleMode = nullptr;
  decltype(&::SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat = nullptr;
  decltype(&::SDL_FreeSurface) FreeSurface = nullptr;
  decltype(&::SDL_RWFromConstMem) RWFromConstMem = nullptr;

  // The library, loaded on the first call (from any thread, once); null with the reason in
  // `error` ("SDL2 not found (...)", "SDL2 has no SDL_...") when it cannot be used.
  static const SdlLibrary* Get(std::string& error);
};

}  // namespace engine
