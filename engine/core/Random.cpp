/*
 * Keeps two generators in one shared state, both restarted by Seed: one for game results, one for
 * cosmetic choices. Drawing from one never advances the other, so a cosmetic draw leaves the
 * game's sequence where it was. Until Seed is called, both run from seed 1.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

// Without the salt both generators would produce the same numbers.
constexpr std::uint64_t kCosmeticSalt = 0x9e3779b97f4a7c15ull;

struct RandomState {
  std::uint64_t seed = 1;
  std::mt19937_64 engine{1};
  std::mt19937_64 cosmetic{1 ^ kCosmeticSalt};
};

float UnitFloat(std::mt19937_64& engine) {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come up.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  return float(engine() >> 40) / float(kMax);
}

int IntRange(std::mt19937_64& engine, int min, int max) {
  // An empty range returns before drawing, so it does not advance the sequence.
  if (max <= min) return min;
  // Widened to 64 bits first, as max - min can overflow an int.
  std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  // Rejection keeps the draw uniform for spans that do not divide 2^64.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = engine();
  while (r >= limit);
  return int(std::int64_t(min) + std::int64_t(r % span));
}

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  State().seed = seed;
  State().engine.seed(seed);
  State().cosmetic.seed(seed ^ kCosmeticSalt);
}

std::uint64_t Random::seed() { return State().seed; }

float Random::Value() { return UnitFloat(State().engine); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) { return IntRange(State().engine, min, max); }

float Random::CosmeticRange(float min, float max) { return min + (max - min) * UnitFloat(State().cosmetic); }

int Random::CosmeticRange(int min, int max) { return IntRange(State().cosmetic, min, max); }

}  // namespace engine
