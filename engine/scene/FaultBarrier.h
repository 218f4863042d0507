#pragma once
// The fault barrier. Every call the engine makes into a component (its lifecycle hooks, collision
// and pointer calls, routine resumes and delayed calls) goes through Guard: an exception is
// logged once with the object's name, the component is switched off and its routines stopped,
// and the frame goes on. A fault in one component never ends the process with progress unsaved.

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Component;

// Call from inside a catch block: reads the exception being handled.
void ReportFault(Component& component, const char* where) noexcept;
void ReportFault(ObjectId owner, const char* where) noexcept;  // a component or nothing
std::string CurrentExceptionText();                            // what the handled exception says

template <class F>
void Guard(Component& component, const char* where, F&& call) noexcept {
  try {
    call();
  } catch (...) {
    ReportFault(component, where);
  }
}

}  // namespace engine
