#pragma once
// SDL_mixer, loaded when a sound device is first opened rather than with the program: it drags in
// a few dozen codec and sound-server libraries, which a headless run never needs and a windowed
// one loads on the device's own thread.

#include <SDL_mixer.h>

#include <string>

namespace engine {

// Every SDL_mixer function the engine calls, by its name without "Mix_": the table's members and
// the names looked up are both made from this list.
#define GALLOP_MIXER_FUNCTIONS(X) \
  X(OpenAudio)                    \
  X(CloseAudio)                   \
  X(AllocateChannels)             \
  X(QuerySpec)                    \
  X(QuickLoad_RAW)                \
  X(FreeChunk)                    \
  X(PlayChannelTimed)             \
  X(HaltChannel)                  \
  X(Playing)                      \
  X(GetChunk)                     \
  X(Volume)                       \
  X(Pause)                        \
  X(Resume)

struct MixerLibrary {
#define GALLOP_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
  GALLOP_MIXER_FUNCTIONS(GALLOP_MIXER_MEMBER)
#undef GALLOP_MIXER_MEMBER

  // The library, loaded on the first call (from any thread, once); null with the reason in
  // `error` when it is not there or lacks a function.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
