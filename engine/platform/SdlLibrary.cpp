#include "engine/platform/SdlLibrary.h"

#include <SDL_syswm.h>

#include <type_traits>

#include "engine/platform/SharedLibrary.h"

namespace engine {

static_assert(std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&::SDL_GetWindowWMInfo)>);

const SdlLibrary* SdlLibrary::Get(std::string& error) {
  return LoadOnce<SdlLibrary>(
      [](SdlLibrary& s) {
        // The soname SDL_mixer and SDL_ttf are linked against, so all three share one SDL.
        SharedLibrary lib("SDL2", {"libSDL2-2.0.so.0"});
        lib.Find(s.InitSubSystem, "SDL_InitSubSystem");
        lib.Find(s.QuitSubSystem, "SDL_QuitSubSystem");
        lib.Find(s.WasInit, "SDL_WasInit");
        lib.Find(s.GetError, "SDL_GetError");
        lib.Find(s.SetHint, "SDL_SetHint");
        lib.Find(s.Delay, "SDL_Delay");
        lib.Find(s.GetPerformanceCounter, "SDL_GetPerformanceCounter");
        lib.Find(s.GetPerformanceFrequency, "SDL_GetPerformanceFrequency");
        lib.Find(s.CreateWindow, "SDL_CreateWindow");
        lib.Find(s.DestroyWindow, "SDL_DestroyWindow");
        lib.Find(s.GetWindowSize, "SDL_GetWindowSize");
        lib.Find(s.GetWindowWMInfo, "SDL_GetWindowWMInfo");
        lib.Find(s.PollEvent, "SDL_PollEvent");
        lib.Find(s.ShowSimpleMessageBox, "SDL_ShowSimpleMessageBox");
        lib.Find(s.BuildAudioCVT, "SDL_BuildAudioCVT");
        lib.Find(s.ConvertAudio, "SDL_ConvertAudio");
        lib.Find(s.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
        lib.Find(s.CreateRenderer, "SDL_CreateRenderer");
        lib.Find(s.CreateSoftwareRenderer, "SDL_CreateSoftwareRenderer");
        lib.Find(s.DestroyRenderer, "SDL_DestroyRenderer");
        lib.Find(s.GetRendererInfo, "SDL_GetRendererInfo");
        lib.Find(s.GetRendererOutputSize, "SDL_GetRendererOutputSize");
        lib.Find(s.RenderTargetSupported, "SDL_RenderTargetSupported");
        lib.Find(s.GetRenderTarget, "SDL_GetRenderTarget");
        lib.Find(s.SetRenderTarget, "SDL_SetRenderTarget");
        lib.Find(s.SetRenderDrawColor, "SDL_SetRenderDrawColor");
        lib.Find(s.SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode");
        lib.Find(s.RenderClear, "SDL_RenderClear");
        lib.Find(s.RenderFillRect, "SDL_RenderFillRect");
        lib.Find(s.RenderGeometry, "SDL_RenderGeometry");
        lib.Find(s.RenderCopy, "SDL_RenderCopy");
        lib.Find(s.RenderReadPixels, "SDL_RenderReadPixels");
        lib.Find(s.RenderFlush, "SDL_RenderFlush");
        lib.Find(s.RenderPresent, "SDL_RenderPresent");
        lib.Find(s.CreateTexture, "SDL_CreateTexture");
        lib.Find(s.CreateTextureFromSurface, "SDL_CreateTextureFromSurface");
        lib.Find(s.DestroyTexture, "SDL_DestroyTexture");
        lib.Find(s.UpdateTexture, "SDL_UpdateTexture");
        lib.Find(s.QueryTexture, "SDL_QueryTexture");
        lib.Find(s.SetTextureBlendMode, "SDL_SetTextureBlendMode");
        lib.Find(s.SetTextureScaleMode, "SDL_SetTextureScaleMode");
        lib.Find(s.CreateRGBSurfaceWithFormat, "SDL_CreateRGBSurfaceWithFormat");
        lib.Find(s.FreeSurface, "SDL_FreeSurface");
        lib.Find(s.RWFromConstMem, "SDL_RWFromConstMem");
        return lib.error();
      },
      error);
}

}  // namespace engine
