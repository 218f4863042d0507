/*
 * Ranks each horse as it takes its new distance, by a plain count for small fields and by a binary
 * indexed tree for larger ones. Begin loads the held distances, then Take is called for each horse
 * in turn. The held distances are kept up to date in both modes, so Take can fall back to counting
 * in the middle of a walk.
 */
#include "game/racing/RankWalk.h"

#include <algorithm>
#include <cmath>

namespace Game {

void RankWalk::Begin(const std::vector<float>& held, const std::vector<float>& expected) {
  holding_ = held;
  // A small field is counted: a few compares a horse cost less than the sort and the tree.
  counting_ = held.size() <= kCountedField;
  if (counting_) return;
  sorted_.clear();
  for (float v : held)
    if (!std::isnan(v)) sorted_.push_back(v);
  for (float v : expected)
    if (!std::isnan(v)) sorted_.push_back(v);
  std::sort(sorted_.begin(), sorted_.end());
  // -0 and +0 are one value to a comparison, and so one slot.
  sorted_.erase(std::unique(sorted_.begin(), sorted_.end(), [](float a, float b) { return a == b; }), sorted_.end());
  tree_.assign(sorted_.size() + 1, 0);
  slots_.assign(held.size(), -1);
  for (std::size_t i = 0; i < held.size(); ++i) {
    slots_[i] = Slot(held[i]);
    if (slots_[i] >= 0) Add(slots_[i], 1);
  }
}

int RankWalk::Take(std::size_t i, float distance) {
  holding_[i] = distance;
  if (!counting_) {
    // The old value leaves the tree before the count, or the horse could be ranked behind itself.
    if (slots_[i] >= 0) Add(slots_[i], -1);
    slots_[i] = Slot(distance);
    if (slots_[i] < 0 && !std::isnan(distance)) counting_ = true;  // not foreseen: count from now on
  }
  if (counting_) return CountRank(holding_, i);
  if (std::isnan(distance)) return 1;
  int rank = 1 + CountBelow(slots_[i]);
  Add(slots_[i], 1);
  return rank;
}

int RankWalk::CountRank(const std::vector<float>& holding, std::size_t self) {
  int ahead = 0;
  for (std::size_t j = 0; j < holding.size(); ++j)
    if (j != self && holding[j] < holding[self]) ++ahead;
  return 1 + ahead;
}

int RankWalk::Slot(float value) const {
  if (std::isnan(value)) return -1;
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), value);
  if (it == sorted_.end() || !(*it == value)) return -1;
  return int(it - sorted_.begin());
}

// Slot s lives at index s + 1, so a slot of -1 must not come here: k would start at 0 and never
// move on.
void RankWalk::Add(int slot, int delta) {
  for (int k = slot + 1; k < int(tree_.size()); k += k & -k) tree_[std::size_t(k)] += delta;
}

// For slot 5 it adds entries 5 and 4, which cover slots 0 to 4.
int RankWalk::CountBelow(int slot) const {
  int n = 0;
  for (int k = slot; k > 0; k -= k & -k) n += tree_[std::size_t(k)];
  return n;
}

}  // namespace Game
