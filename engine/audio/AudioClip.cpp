#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/Synth.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

std::vector<std::string> AudioClip::BuiltinNames() {
  return {"Hooves", "Whinny", "Click", "Chime", "Fanfare", "MusicLoop", "Theme"};
}

std::shared_ptr<AudioClip> AudioClip::Builtin(const std::string& name) {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::vector<float> wave = synth::Make(name);
  if (wave.empty()) return nullptr;
  auto clip = std::make_shared<AudioClip>(name, synth::ToPcm(wave));
  cache[name] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float volume) {
  return std::make_shared<AudioClip>(std::move(name), synth::ToPcm(synth::Tone(frequency, seconds, volume)));
}

}  // namespace engine
