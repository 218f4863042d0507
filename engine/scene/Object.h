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

  static Object* Resolve(ObjectId id);  // null once the object is gone
  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
