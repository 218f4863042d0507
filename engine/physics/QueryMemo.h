#pragma once
// Answers of queries kept for the same question asked again of an unchanged world. In a crowded
// frame a horse shoved and then put back where it stood is pushed out of the same rail, from the
// very same place, again and again: the answer is the one the query gave the first time.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine {

// What a query was asked: every value, bit for bit (two floats that compare equal but differ in
// their bits, 0 and -0, are two questions).
struct QueryQuestion {
  std::array<std::uint32_t, 8> values{};
  std::uint32_t layerMask = 0;
  std::uint32_t triggers = 0;
  const void* ignore = nullptr;

  QueryQuestion(std::initializer_list<float> asked, std::uint32_t mask, std::uint32_t triggerRule,
                const void* skip)
      : layerMask(mask), triggers(triggerRule), ignore(skip) {
    std::size_t i = 0;
    for (float v : asked)
      if (i < values.size()) values[i++] = std::bit_cast<std::uint32_t>(v);
  }
  bool operator==(const QueryQuestion&) const = default;

  std::size_t Hash() const {
    std::uint64_t h = std::uint64_t(layerMask) << 32 | triggers;
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (std::uint32_t v : values) mix(v);
    mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(ignore)));
    return std::size_t(h ^ (h >> 29));
  }
};

// What the world was like when it was asked: the collision world's count of its own changes,
// the epochs of every object's layer and of the object tree (a query's filter reads both), and
// which of the colliders on the query's layers were triggers.
struct WorldStamp {
  std::uint64_t changes = 0;
  std::uint64_t layers = 0;
  std::uint64_t tree = 0;
  std::uint64_t triggers = 0;
  bool operator==(const WorldStamp&) const = default;
};

// A few answers, each in the slot its question hashes to; a new one takes the place of the old.
template <class Answer, std::size_t kSlots>
class QueryMemo {
 public:
  const Answer* Find(const QueryQuestion& q, const WorldStamp& stamp) const {
    const Slot& s = slots_[q.Hash() % kSlots];
    return s.used && s.stamp == stamp && s.question == q ? &s.answer : nullptr;
  }
  void Keep(const QueryQuestion& q, const WorldStamp& stamp, const Answer& answer) {
    Slot& s = slots_[q.Hash() % kSlots];
    s.used = true;
    s.question = q;
    s.stamp = stamp;
    s.answer = answer;  // a list keeps the room it had
  }

 private:
  struct Slot {
    bool used = false;
    QueryQuestion question{{}, 0, 0, nullptr};
    WorldStamp stamp;
    Answer answer{};
  };
  std::array<Slot, kSlots> slots_;
};

}  // namespace engine
