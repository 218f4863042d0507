#pragma once
// Every scene object and component is an Object with a handle (index + generation) in one
// registry, so a handle to something destroyed can tell that it is gone.

#include <cstdint>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never used: a default id means "none"
  std::uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

  // Null once the object is gone. Inline: every Ref read on every frame asks it.
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  // A view of the registry's slots, kept by the registry as it grows; plain values, so they are
  // set before any object of a static constructor could ask.
  static inline const Slot* slots_ = nullptr;
  static inline std::uint32_t slotCount_ = 0;
  friend struct ObjectRegistry;

  ObjectId id_;
};

}  // namespace engine
