#pragma once
// The enabled components of one kind, for systems that visit them every frame: walking every
// scene for them costs a pass over all objects. A component joins in its enabled hook and leaves
// in its disabled hook, so the set holds exactly what FindAll<T>() would find, in enable order.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveSet {
 public:
  void Add(T* c) { items_.push_back(c); }
  void Remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) items_.erase(it);
  }
  std::vector<T*> Snapshot() const { return items_; }  // to walk while hooks may change the set
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
