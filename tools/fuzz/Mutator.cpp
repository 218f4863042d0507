#include "tools/fuzz/Mutator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace fuzz {
namespace {

// Bytes that mean something to a CBOR or JSON reader: type headers with long lengths,
// indefinite-length starts, the break code, floats, and the structural characters of JSON.
constexpr std::array<std::uint8_t, 28> kInteresting = {
    0x00, 0x01, 0x7F, 0x80, 0xFF, 0x18, 0x1B, 0x3B, 0x5B, 0x5F, 0x7B, 0x7F, 0x9B, 0x9F,
    0xBB, 0xBF, 0xF5, 0xF6, 0xF9, 0xFA, 0xFB, 0xC0, '{', '}', '[', ']', '"', ','};

const char* const kTokens[] = {"0",          "-1",        "2147483648", "-2147483649", "1e309", "-1e309",
                               "1e-320",     "3.5",       "NaN",        "null",        "true",  "false",
                               "\"\"",       "\"x\"",     "[]",         "{}",          "[[[[", "\"\\u0000\"",
                               "99999999999999999999", "\"\\ud800\"", "0.0000001", "[1,2,3]"};

}  // namespace

Bytes Mutator::Mutate(const Bytes& input, const Bytes& other, bool text) {
  Bytes b = input;
  int n = 1 + int(Below(4));
  for (int i = 0; i < n; ++i) {
    if (text && Below(2) == 0) TextMutation(b);
    else ByteMutation(b, other);
  }
  return b;
}

void Mutator::ByteMutation(Bytes& b, const Bytes& other) {
  switch (Below(9)) {
    case 0:  // flip a bit
      if (!b.empty()) b[Below(b.size())] ^= std::uint8_t(1u << Below(8));
      break;
    case 1:  // an interesting byte
      if (!b.empty()) b[Below(b.size())] = kInteresting[Below(kInteresting.size())];
      break;
    case 2:  // a random byte
      if (!b.empty()) b[Below(b.size())] = std::uint8_t(rng_());
      break;
    case 3: {  // insert a few bytes
      std::size_t at = Below(b.size() + 1), len = 1 + Below(8);
      Bytes ins(len);
      for (auto& x : ins) x = Below(2) ? kInteresting[Below(kInteresting.size())] : std::uint8_t(rng_());
      b.insert(b.begin() + std::ptrdiff_t(at), ins.begin(), ins.end());
      break;
    }
    case 4: {  // delete a run
      if (b.empty()) break;
      std::size_t at = Below(b.size()), len = 1 + Below(std::min<std::size_t>(16, b.size() - at));
      b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + len));
      break;
    }
    case 5: {  // repeat a run
      if (b.empty() || b.size() > (1u << 20)) break;
      std::size_t at = Below(b.size()), len = 1 + Below(std::min<std::size_t>(64, b.size() - at));
      Bytes run(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + len));
      std::size_t times = 1 + Below(32);
      for (std::size_t t = 0; t < times; ++t) b.insert(b.begin() + std::ptrdiff_t(at), run.begin(), run.end());
      break;
    }
    case 6:  // cut off
      b.resize(Below(b.size() + 1));
      break;
    case 7: {  // splice: our head, the other's tail
      if (other.empty()) break;
      std::size_t cut = Below(b.size() + 1), from = Below(other.size());
      b.resize(cut);
      b.insert(b.end(), other.begin() + std::ptrdiff_t(from), other.end());
      break;
    }
    default: {  // overwrite with a multi-byte number, big-endian as CBOR writes lengths
      if (b.size() < 9) break;
      std::size_t at = Below(b.size() - 8);
      std::uint64_t v = Below(2) ? ~std::uint64_t(0) >> Below(64) : rng_();
      for (int k = 0; k < 8; ++k) b[at + std::size_t(k)] = std::uint8_t(v >> (56 - 8 * k));
      break;
    }
  }
}

void Mutator::TextMutation(Bytes& b) {
  if (b.empty()) return;
  // Replace the token (a number, a word or a string) at a random place by an awkward one.
  std::size_t at = Below(b.size());
  auto isWord = [](std::uint8_t c) { return std::isalnum(c) || c == '.' || c == '-' || c == '+' || c == '_'; };
  std::size_t start = at, end = at;
  if (b[at] == '"') {
    end = at + 1;
    while (end < b.size() && b[end] != '"') ++end;
    if (end < b.size()) ++end;
  } else {
    while (start > 0 && isWord(b[start - 1])) --start;
    while (end < b.size() && isWord(b[end])) ++end;
    if (start == end) end = start + 1;
  }
  std::string tok = kTokens[Below(std::size(kTokens))];
  b.erase(b.begin() + std::ptrdiff_t(start), b.begin() + std::ptrdiff_t(std::min(end, b.size())));
  b.insert(b.begin() + std::ptrdiff_t(start), tok.begin(), tok.end());
}

}  // namespace fuzz
