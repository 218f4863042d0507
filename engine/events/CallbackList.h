#pragma once
// CallbackList<Args...>: the callback lists that scenes bind to operations of other components.
// Callbacks run in the order added. A callback may add or remove callbacks, or destroy objects,
// while the list is being invoked: callbacks added then wait for the next invoke, callbacks
// removed then are not called. A callback bound to a target through a Ref is skipped once the
// target is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

using CallbackToken = std::uint64_t;

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackToken Add(Callback callback) { return Push(std::move(callback), ObjectId{}, false); }

  // Bound to a target: skipped, and dropped, once the target is gone.
  template <class T>
  CallbackToken Add(Ref<T> target, Callback callback) {
    return Push(std::move(callback), target.id(), true);
  }
  template <class T>
  CallbackToken Add(T* target, void (T::*method)(Args...)) {
    Ref<T> ref(target);
    return Push([ref, method](Args... args) { if (T* t = ref.get()) (t->*method)(args...); },
                ref.id(), true);
  }

  bool Remove(CallbackToken token) {
    for (auto& e : entries_)
      if (e->token == token && !e->removed) {
        e->removed = true;
        Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    // A callback that throws still leaves the list usable: the depth is restored on the way out.
    struct Depth {
      CallbackList& list;
      explicit Depth(CallbackList& l) : list(l) { ++list.depth_; }
      ~Depth() {
        --list.depth_;
        list.Compact();
      }
    } depth(*this);
    // Only what was there when the invoke began; entries are shared so growth cannot move them.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      std::shared_ptr<Entry> e = entries_[i];
      if (e->removed) continue;
      if (e->bound && !Object::IsAlive(e->target)) {
        e->removed = true;
        continue;
      }
      e->callback(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  std::size_t size() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += !e->removed;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    CallbackToken token;
    Callback callback;
    ObjectId target;
    bool bound;
    bool removed = false;
  };

  CallbackToken Push(Callback callback, ObjectId target, bool bound) {
    CallbackToken token = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(callback), target, bound}));
    return token;
  }
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](auto& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  CallbackToken lastToken_ = 0;
  int depth_ = 0;
};

}  // namespace engine
