#pragma once
// A value read from the preference store and kept until any store is written again, so code that
// asks every frame reads the store only after something changed it.

#include <cstdint>
#include <utility>

#include "engine/store/PreferenceStore.h"

namespace engine {

template <class T>
class CachedPreference {
 public:
  // The kept value, or what `read` gives when the store has been written since it was kept.
  template <class Read>
  const T& Get(Read&& read) {
    std::uint64_t writes = PreferenceStore::writes();
    if (!known_ || readAt_ != writes) {
      value_ = std::forward<Read>(read)();
      readAt_ = writes;
      known_ = true;
    }
    return value_;
  }

 private:
  T value_{};
  std::uint64_t readAt_ = 0;  // PreferenceStore::writes() when it was read
  bool known_ = false;
};

}  // namespace engine
