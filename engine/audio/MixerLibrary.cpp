#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  return LoadOnce<MixerLibrary>(
      [](MixerLibrary& m) {
        SharedLibrary lib("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        lib.Find(m.OpenAudio, "Mix_OpenAudio");
        lib.Find(m.CloseAudio, "Mix_CloseAudio");
        lib.Find(m.AllocateChannels, "Mix_AllocateChannels");
        lib.Find(m.QuerySpec, "Mix_QuerySpec");
        lib.Find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        lib.Find(m.FreeChunk, "Mix_FreeChunk");
        lib.Find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        lib.Find(m.HaltChannel, "Mix_HaltChannel");
        lib.Find(m.Playing, "Mix_Playing");
        lib.Find(m.GetChunk, "Mix_GetChunk");
        lib.Find(m.Volume, "Mix_Volume");
        lib.Find(m.Pause, "Mix_Pause");
        lib.Find(m.Resume, "Mix_Resume");
        return lib.error();
      },
      error);
}

}  // namespace engine
