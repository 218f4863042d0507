#pragma once
// A template is a factory for a fresh object tree: instantiating it makes a new root (or child)
// and calls the builder on it. Nothing is copied from live objects.

#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Template {
  std::string name;                           // the new root's name
  std::function<void(SceneObject&)> build;    // adds components and children to the new root
  explicit operator bool() const { return bool(build); }
};

}  // namespace engine
