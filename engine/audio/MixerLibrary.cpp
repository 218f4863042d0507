#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <mutex>

namespace engine {
namespace {

struct Loaded {
  MixerLibrary library;
  bool ok = false;
  std::string error;
};

template <class F>
bool Find(void* handle, F& slot, const char* name, std::string& error) {
  slot = reinterpret_cast<F>(dlsym(handle, name));
  if (!slot && error.empty()) error = fmt::format("SDL_mixer has no {}", name);
  return slot != nullptr;
}

Loaded Load() {
  Loaded out;
  void* handle = nullptr;
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
    if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!handle) {
    const char* why = dlerror();
    out.error = fmt::format("SDL_mixer not found ({})", why ? why : "no reason given");
    return out;
  }
  MixerLibrary& m = out.library;
  std::string& e = out.error;
  // Every lookup runs, so the first missing name is the one reported.
  bool all = Find(handle, m.OpenAudio, "Mix_OpenAudio", e) & Find(handle, m.CloseAudio, "Mix_CloseAudio", e) &
             Find(handle, m.AllocateChannels, "Mix_AllocateChannels", e) &
             Find(handle, m.QuerySpec, "Mix_QuerySpec", e) & Find(handle, m.QuickLoad_RAW, "Mix_QuickLoad_RAW", e) &
             Find(handle, m.FreeChunk, "Mix_FreeChunk", e) &
             Find(handle, m.PlayChannelTimed, "Mix_PlayChannelTimed", e) &
             Find(handle, m.HaltChannel, "Mix_HaltChannel", e) & Find(handle, m.Playing, "Mix_Playing", e) &
             Find(handle, m.GetChunk, "Mix_GetChunk", e) & Find(handle, m.Volume, "Mix_Volume", e) &
             Find(handle, m.Pause, "Mix_Pause", e) & Find(handle, m.Resume, "Mix_Resume", e);
  out.ok = all;  // the library stays loaded for the rest of the process either way
  return out;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static std::once_flag once;
  static Loaded* loaded = nullptr;
  std::call_once(once, [] { loaded = new Loaded(Load()); });  // kept to the end of the process
  if (!loaded->ok) {
    error = loaded->error;
    return nullptr;
  }
  return &loaded->library;
}

}  // namespace engine
