#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::synth {
namespace {
constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 6.28318531f;

// How long each built-in clip is, so its length is known before it is made (the table below).
constexpr float kHoovesSeconds = 0.6f, kWhinnySeconds = 1.1f, kClickSeconds = 0.04f, kChimeSeconds = 1.0f,
                kFanfareSeconds = 1.6f;
constexpr float kMusicLoopBeat = 0.5f, kMusicLoopSeconds = kMusicLoopBeat * 32.0f;
constexpr float kThemeBeat = 60.0f / 132.0f, kThemeSeconds = kThemeBeat * 64.0f;

std::size_t SampleCount(float seconds) { return std::size_t(seconds * kRate); }
std::vector<float> Silence(float seconds) { return std::vector<float>(SampleCount(seconds), 0.0f); }

// Deterministic noise, so every run makes the same clips.
struct Noise {
  std::uint32_t s = 22222u;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
};

// Adds a note: a few harmonics under an attack/decay envelope. The sines and the decay are
// stepped by rotation and multiplication in double precision (as exact as calling sin and exp
// for every sample over a note's length, and many times cheaper).
void Note(std::vector<float>& out, float at, float freq, float length, float volume, float decay,
          std::initializer_list<float> harmonics = {1.0f, 0.3f, 0.1f}) {
  auto start = std::size_t(at * kRate);
  auto n = std::size_t(length * kRate);
  constexpr std::size_t kMaxHarmonics = 8;
  double re[kMaxHarmonics], im[kMaxHarmonics], stepRe[kMaxHarmonics], stepIm[kMaxHarmonics], gain[kMaxHarmonics];
  std::size_t count = 0;
  for (float h : harmonics) {
    if (count == kMaxHarmonics) break;
    double w = double(kTau) * double(freq) * double(count + 1) / double(kRate);
    re[count] = 1.0, im[count] = 0.0;
    stepRe[count] = std::cos(w), stepIm[count] = std::sin(w);
    gain[count] = h;
    ++count;
  }
  const double fall = std::exp(-double(decay) / double(kRate));
  double fade = 1.0;
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    float t = float(i) / kRate;
    float env = std::min(1.0f, t / 0.01f) * float(fade);
    float tail = std::min(1.0f, float(n - i) / (0.02f * kRate));  // no click at the end
    double v = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
      v += gain[k] * im[k];
      double r = re[k] * stepRe[k] - im[k] * stepIm[k];
      im[k] = re[k] * stepIm[k] + im[k] * stepRe[k];
      re[k] = r;
    }
    fade *= fall;
    out[start + i] += float(v) * env * tail * volume;
  }
}

float Midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

std::vector<float> Hooves() {
  // One gallop stride: four beats in 0.6 s, the last one heavier; loops cleanly.
  auto out = Silence(kHoovesSeconds);
  Noise noise;
  const float beats[4] = {0.0f, 0.09f, 0.18f, 0.30f};
  for (int b = 0; b < 4; ++b) {
    auto start = std::size_t(beats[b] * kRate);
    float low = 0.0f;
    for (std::size_t i = 0; i < std::size_t(0.07f * kRate); ++i) {
      float t = float(i) / kRate;
      low += (noise.Next() - low) * 0.08f;  // a soft low-pass makes it a thud
      float thump = std::sin(kTau * (90.0f - 400.0f * t) * t);
      out[start + i] += (low * 2.5f + thump * 0.6f) * std::exp(-t * 55.0f) * (b == 3 ? 0.9f : 0.6f);
    }
  }
  return out;
}

std::vector<float> Whinny() {
  auto out = Silence(kWhinnySeconds);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate;
    float f = 950.0f - 380.0f * t + 60.0f * std::sin(kTau * 11.0f * t) * std::min(1.0f, t * 3.0f);
    phase += kTau * f / kRate;
    float env = std::min(1.0f, t / 0.05f) * std::max(0.0f, 1.0f - t / 1.1f);
    out[i] = (std::sin(phase) * 0.6f + std::sin(phase * 2.0f) * 0.25f + std::sin(phase * 3.0f) * 0.1f) * env * 0.5f;
  }
  return out;
}

std::vector<float> Click() {
  auto out = Silence(kClickSeconds);
  Note(out, 0.0f, 2000.0f, 0.04f, 0.5f, 150.0f, {1.0f, 0.2f});
  return out;
}

std::vector<float> Chime() {
  auto out = Silence(kChimeSeconds);
  Note(out, 0.0f, 1046.5f, 1.0f, 0.35f, 4.0f, {1.0f, 0.0f, 0.15f});
  Note(out, 0.08f, 1568.0f, 0.92f, 0.25f, 4.0f, {1.0f, 0.0f, 0.1f});
  return out;
}

std::vector<float> Fanfare() {
  auto out = Silence(kFanfareSeconds);
  const int notes[] = {72, 76, 79, 84};
  const float at[] = {0.0f, 0.15f, 0.3f, 0.45f};
  for (int i = 0; i < 4; ++i)
    Note(out, at[i], Midi(notes[i]), i == 3 ? 1.1f : 0.2f, 0.3f, i == 3 ? 2.0f : 6.0f, {1.0f, 0.5f, 0.33f, 0.25f});
  return out;
}

std::vector<float> MusicLoop() {
  // Eight bars at 120 beats a minute, I-V-vi-IV twice: bass on the beat, arpeggio in eighths.
  const float beat = kMusicLoopBeat;
  auto out = Silence(kMusicLoopSeconds);
  const int roots[4] = {60, 67, 69, 65};
  const bool minor[4] = {false, false, true, false};
  for (int bar = 0; bar < 8; ++bar) {
    int root = roots[bar % 4];
    int third = root + (minor[bar % 4] ? 3 : 4);
    int chord[4] = {root, third, root + 7, root + 12};
    for (int b = 0; b < 4; ++b) Note(out, (bar * 4 + b) * beat, Midi(root - 24), beat, 0.18f, 5.0f, {1.0f, 0.4f});
    for (int e = 0; e < 8; ++e)
      Note(out, (bar * 4) * beat + e * beat * 0.5f, Midi(chord[e % 4]), beat * 0.5f, 0.08f, 6.0f, {1.0f, 0.2f});
  }
  return out;
}
std::vector<float> Theme() {
  // The game's tune: sixteen bars at 132 beats a minute in G major, a bouncy canter. Bass on
  // the beat, chords in off-beat stabs, a melody over the top, a soft shaker; the last bar leads
  // back into the first so the loop has no seam.
  const float beat = kThemeBeat;
  auto out = Silence(kThemeSeconds);
  const int roots[8] = {55, 62, 64, 60, 55, 62, 60, 62};  // G D Em C G D C D
  const bool minor[8] = {false, false, true, false, false, false, false, false};
  // Melody, one entry per eighth note (0 rests), two bars to a line.
  const int melody[128] = {
      74, 0, 71, 74, 76, 74, 71, 0,   69, 71, 74, 0, 71, 69, 67, 0,
      66, 0, 69, 71, 74, 0, 73, 74,   76, 0, 74, 0, 69, 0, 0, 0,
      71, 0, 74, 76, 79, 0, 76, 74,   76, 0, 79, 0, 78, 76, 74, 0,
      72, 0, 71, 72, 74, 0, 76, 0,    74, 72, 71, 69, 67, 0, 69, 0,
      74, 0, 71, 74, 76, 74, 71, 0,   69, 71, 74, 0, 71, 69, 67, 0,
      66, 0, 69, 71, 74, 0, 73, 74,   76, 0, 78, 0, 79, 0, 0, 0,
      76, 0, 74, 72, 71, 0, 72, 74,   76, 0, 74, 0, 72, 71, 69, 0,
      66, 0, 69, 0, 74, 0, 72, 71,    69, 0, 66, 0, 62, 0, 66, 69};
  Noise noise;
  for (int bar = 0; bar < 16; ++bar) {
    int root = roots[(bar / 2) % 8];
    int third = root + (minor[(bar / 2) % 8] ? 3 : 4);
    float t0 = float(bar * 4) * beat;
    for (int b = 0; b < 4; ++b) {
      Note(out, t0 + float(b) * beat, Midi(root - 12 + (b % 2 ? 7 : 0)), beat * 0.9f, 0.16f, 4.0f, {1.0f, 0.5f, 0.2f});
      for (int n : {third, root + 7, root + 12})
        Note(out, t0 + (float(b) + 0.5f) * beat, Midi(n), beat * 0.35f, 0.035f, 9.0f, {1.0f, 0.3f});
      // Shaker: a short burst of noise on every eighth, the off-beat a little louder.
      for (int e = 0; e < 2; ++e) {
        auto start = std::size_t((t0 + (float(b) + 0.5f * float(e)) * beat) * kRate);
        for (std::size_t i = 0; i < std::size_t(0.04f * kRate) && start + i < out.size(); ++i)
          out[start + i] += noise.Next() * std::exp(-float(i) / kRate * 90.0f) * (e ? 0.035f : 0.02f);
      }
    }
    for (int e = 0; e < 8; ++e) {
      int m = melody[(bar * 8 + e) % 128];
      if (m == 0) continue;
      int len = 1;
      while (e + len < 8 && melody[(bar * 8 + e + len) % 128] == 0 && len < 3) ++len;
      Note(out, t0 + float(e) * beat * 0.5f, Midi(m), beat * 0.5f * float(len), 0.11f, 3.0f, {1.0f, 0.45f, 0.2f, 0.1f});
    }
  }
  return out;
}

// The built-in clips: each one's name, its length, and what makes it.
struct BuiltinClip {
  const char* name;
  float seconds;
  std::vector<float> (*make)();
};
constexpr BuiltinClip kBuiltins[] = {
    {"Hooves", kHoovesSeconds, Hooves},
    {"Whinny", kWhinnySeconds, Whinny},
    {"Click", kClickSeconds, Click},
    {"Chime", kChimeSeconds, Chime},
    {"Fanfare", kFanfareSeconds, Fanfare},
    {"MusicLoop", kMusicLoopSeconds, MusicLoop},
    {"Theme", kThemeSeconds, Theme},  // the background music
};

const BuiltinClip* FindBuiltin(const std::string& name) {
  for (const BuiltinClip& clip : kBuiltins)
    if (name == clip.name) return &clip;
  return nullptr;
}

}  // namespace

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const BuiltinClip& clip : kBuiltins) names.emplace_back(clip.name);
  return names;
}

std::size_t Length(const std::string& name) {
  const BuiltinClip* clip = FindBuiltin(name);
  return clip ? SampleCount(clip->seconds) : 0;
}

std::vector<float> Tone(float frequency, float seconds, float volume) {
  auto out = Silence(std::max(seconds, 0.0f));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = volume * std::sin(kTau * frequency * float(i) / kRate);
  return out;
}

std::vector<float> Make(const std::string& name) {
  const BuiltinClip* clip = FindBuiltin(name);
  return clip ? clip->make() : std::vector<float>{};
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& wave) {
  std::vector<std::int16_t> out(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i)
    out[i] = std::int16_t(std::lround(std::clamp(wave[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine::synth
