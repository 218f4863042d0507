/*
 * Holds sound samples that are either given at once or made on first request, and shares the
 * built-in clips through one cache. Builtin only asks the synthesizer for a length and stores a
 * maker; samples() runs it later under a once flag. The cache lock guards the map, not the
 * synthesis.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/Synth.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), count_(samples.size()), samples_(std::move(samples)), made_(true) {}

AudioClip::AudioClip(std::string name, std::size_t count, std::function<std::vector<std::int16_t>()> make)
    : name_(std::move(name)), count_(count), make_(std::move(make)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
  // Other callers wait here until the samples are ready. If the maker throws, the flag stays unset
  // and the next call tries again.
  std::call_once(once_, [this] {
    if (!make_) return;
    samples_ = make_();
    // Too few samples are padded with zeros, which is silence, and extra ones are cut.
    samples_.resize(count_);  // the length told up front holds whatever the maker gave
    make_ = nullptr;
    made_ = true;
  });
  return samples_;
}

std::vector<std::string> AudioClip::BuiltinNames() { return synth::Names(); }

namespace {
struct BuiltinCache {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
BuiltinCache& Cache() {
  static BuiltinCache cache;
  return cache;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Builtin(const std::string& name) {
  BuiltinCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  auto it = cache.clips.find(name);
  if (it != cache.clips.end()) return it->second;
  std::size_t count = synth::Length(name);
  // Length 0 marks an unknown name, which is not cached.
  if (count == 0) return nullptr;
  auto clip = std::make_shared<AudioClip>(name, count, [name] { return synth::ToPcm(synth::Make(name)); });
  cache.clips[name] = clip;
  return clip;
}

void AudioClip::MakeBuiltinSamples() {
  std::vector<std::shared_ptr<AudioClip>> clips;
  {
    BuiltinCache& cache = Cache();
    std::lock_guard<std::mutex> hold(cache.lock);
    // Copies the pointers so that the slow synthesis runs without the lock and Builtin is not held
    // up.
    for (auto& [name, clip] : cache.clips) clips.push_back(clip);
  }
  for (auto& clip : clips) clip->samples();
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float volume) {
  return std::make_shared<AudioClip>(std::move(name), synth::ToPcm(synth::Tone(frequency, seconds, volume)));
}

}  // namespace engine
