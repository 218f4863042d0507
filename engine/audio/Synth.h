#pragma once
// Our small synthesizer: the game's sounds made from sine waves, noise and envelopes, so no
// recorded file is shipped or downloaded. Samples are mono floats at AudioClip::kSampleRate.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

std::vector<std::string> Names();                  // every built-in clip's, in a fixed order
std::vector<float> Make(const std::string& name);  // empty for an unknown name
std::size_t Length(const std::string& name);       // samples Make(name) gives, without making them
std::vector<float> Tone(float frequency, float seconds, float volume);
std::vector<std::int16_t> ToPcm(const std::vector<float>& wave);  // clipped to -1..1

}  // namespace engine::synth
