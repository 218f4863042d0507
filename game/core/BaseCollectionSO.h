#pragma once
// BaseCollectionSO<T>: a data asset wrapping an ordered list, with a notification after every
// change. Set(list) shares the caller's list (later changes to it show here); every other way in
// copies. Concrete collections say how one item is read from the data file.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/events/CallbackList.h"

namespace BRIXTOOLS::Collections {

template <class T>
class BaseCollectionSO : public engine::DataAsset {
 public:
  using List = std::vector<T>;

  std::shared_ptr<List> items = std::make_shared<List>();
  engine::CallbackList<> onCollectionUpdated;

  int count() const { return int(items->size()); }

  void Set(std::shared_ptr<List> collection) {
    items = collection ? std::move(collection) : std::make_shared<List>();
    CollectionUpdated();
  }
  void Set(std::span<const T> collection) {
    items = std::make_shared<List>(collection.begin(), collection.end());
    CollectionUpdated();
  }
  void Add(const T& item) {
    items->push_back(item);
    CollectionUpdated();
  }
  void Remove(const T& item) {
    for (auto it = items->begin(); it != items->end(); ++it)
      if (*it == item) {
        items->erase(it);
        break;
      }
    CollectionUpdated();  // also when nothing matched
  }
  void Clear() {
    items->clear();
    CollectionUpdated();
  }
  bool Contains(const T& item) const {
    for (const T& i : *items)
      if (i == item) return true;
    return false;
  }
  void Reverse() {
    std::reverse(items->begin(), items->end());
    CollectionUpdated();
  }
  // Out of range: an error line and a default item, never a read past the end.
  T GetAt(int index) const {
    if (!InRange(index, false, "GetAt")) return T{};
    return (*items)[std::size_t(index)];
  }
  void RemoveAt(int index) {
    if (!InRange(index, false, "RemoveAt")) return;
    items->erase(items->begin() + index);
    CollectionUpdated();
  }
  void Insert(int index, const T& item) {
    if (!InRange(index, true, "Insert")) return;
    items->insert(items->begin() + index, item);
    CollectionUpdated();
  }
  // The range may be the list itself (or part of it): it is copied before the list moves.
  void InsertRange(int index, std::span<const T> collection) {
    if (!InRange(index, true, "InsertRange")) return;
    List copy(collection.begin(), collection.end());
    items->insert(items->begin() + index, std::make_move_iterator(copy.begin()),
                  std::make_move_iterator(copy.end()));
    CollectionUpdated();
  }
  void AddRange(std::span<const T> collection) {
    List copy(collection.begin(), collection.end());
    items->insert(items->end(), std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
    CollectionUpdated();
  }

  void CollectionUpdated() {
    if (!onCollectionUpdated.empty()) onCollectionUpdated.Invoke();
  }

  // "items": an array, each element read by ReadItem. A file without it starts empty.
  void Read(const engine::JsonNode& node) override {
    auto list = std::make_shared<List>();
    if (node.Has("items"))
      for (const engine::JsonNode& element : node["items"].Elements()) list->push_back(ReadItem(element));
    items = std::move(list);
  }

 protected:
  virtual T ReadItem(const engine::JsonNode& node) const = 0;

 private:
  bool InRange(int index, bool endAllowed, const char* operation) const {
    std::size_t limit = items->size() + (endAllowed ? 1 : 0);
    if (index >= 0 && std::size_t(index) < limit) return true;
    engine::Log::Error("{}: index {} is out of range of collection '{}' ({} items)", operation, index, name(),
                       items->size());
    return false;
  }
};

}  // namespace BRIXTOOLS::Collections
