#pragma once
// Ranks for a walk over the field in list order, where each horse in turn takes its distance of
// this frame and is then ranked against the distances the others hold at that moment: this
// frame's for the horses before it in the list, last frame's for those after it. A rank is 1 +
// the number of other horses strictly closer to the finish (equal distances share the better
// rank; a NaN distance is closer than nothing and nothing is closer than it).
//
// Counting every other horse for every horse grows with the square of the field; this keeps the
// distances held in a counting tree over the sorted values the walk can meet, so a whole walk
// costs one sort and a few tree steps per horse. Values the walk was not told of beforehand are
// still ranked exactly, by counting; so is a field of up to kCountedField horses, where counting
// is quicker than the sort.

#include <cstddef>
#include <vector>

namespace Game {

class RankWalk {
 public:
  static constexpr std::size_t kCountedField = 16;

  // held[i]: the distance horse i holds before the walk; expected[i]: the one it will most
  // likely take when its turn comes.
  void Begin(const std::vector<float>& held, const std::vector<float>& expected);
  // Horse i takes `distance` now (its turn, in list order); returns its rank against the others.
  int Take(std::size_t i, float distance);

  // The same rule, counting every other horse: the reference the tree must agree with.
  static int CountRank(const std::vector<float>& holding, std::size_t self);

 private:
  int Slot(float value) const;  // index of value among the sorted values, -1 when not among them
  void Add(int slot, int delta);
  int CountBelow(int slot) const;  // how many held values sit in slots before `slot`

  std::vector<float> sorted_;   // every value the walk was told of, ascending, no NaN
  std::vector<int> tree_;       // counts per slot, as a binary indexed tree
  std::vector<float> holding_;  // what each horse holds now
  std::vector<int> slots_;      // the slot of each horse's held value, -1 for none
  bool counting_ = false;       // a small field, or a value outside the sorted ones came: count
};

}  // namespace Game
