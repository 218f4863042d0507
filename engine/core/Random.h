#pragma once
// The run's one random generator. Seeded once per run (--seed) so a headless run repeats exactly.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);      // restart the sequence
  static std::uint64_t seed();               // the seed last given
  static float Range(float min, float max);  // uniform in [min, max], both ends included
  static int Range(int min, int max);        // uniform in [min, max); min when max <= min
  static float Value();                      // uniform in [0, 1]

  // A second sequence, from the same seed, for what only changes how things look and sound
  // (a loading tip, a click's pitch): showing a screen more or less often never changes a race.
  static float CosmeticRange(float min, float max);
  static int CosmeticRange(int min, int max);
};

}  // namespace engine
