/*
 * Hands each Object a slot in one shared table when it is constructed and takes the slot back on
 * destruction, raising its generation so that old handles stop matching. Freed slots are reused
 * last in, first out.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {

struct ObjectRegistry {
  std::vector<Object::Slot> slots = std::vector<Object::Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> freeSlots;

  static ObjectRegistry& The() {
    static ObjectRegistry registry;
    return registry;
  }
  void Publish() {
    Object::slots_ = slots.data();
    Object::slotCount_ = std::uint32_t(slots.size());
  }
};

Object::Object() {
  ObjectRegistry& r = ObjectRegistry::The();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = std::uint32_t(r.slots.size());
    r.slots.emplace_back();
    // Growth can move the vector's storage, so the view that Resolve reads has to be renewed here.
    r.Publish();
  }
  Slot& slot = r.slots[index];
  slot.object = this;
  id_ = {index, slot.generation};
}

Object::~Object() {
  ObjectRegistry& r = ObjectRegistry::The();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every handle to this slot now reads null
  r.freeSlots.push_back(id_.index);
}

}  // namespace engine
