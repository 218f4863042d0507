#pragma once
// Byte and text mutations of valid inputs, the way a fuzzer makes damaged files: flipped bits,
// interesting bytes, inserted, deleted and repeated runs, cut-offs, splices of two inputs, and
// for text, numbers and words swapped for awkward ones.

#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : rng_(seed) {}

  // One to a few stacked mutations of input; other is a second valid input for splicing.
  Bytes Mutate(const Bytes& input, const Bytes& other, bool text);

 private:
  std::size_t Below(std::size_t n) { return n ? std::size_t(rng_() % n) : 0; }
  void ByteMutation(Bytes& b, const Bytes& other);
  void TextMutation(Bytes& b);

  std::mt19937_64 rng_;
};

}  // namespace fuzz
