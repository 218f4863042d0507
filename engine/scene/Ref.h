#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads null once its target has been
// destroyed, so cross-object references never dangle.

#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Object.h"

namespace engine {

[[noreturn]] void FailNullRef(const char* typeName);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}), ptr_(target) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) FailNullRef(typeid(T).name());
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }  // null if not a U
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
  T* ptr_ = nullptr;
};

}  // namespace engine
