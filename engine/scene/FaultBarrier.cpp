/*
 * Turns a caught exception into a log entry and a switched-off component. The text comes from
 * rethrowing the exception being handled, and a fault known only by an id is passed to the
 * component version when the id resolves to one.
 */
#include "engine/scene/FaultBarrier.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::string Demangled(const char* name) {
  int status = 0;
  // The demangler's buffer comes from malloc, hence free; on failure the raw name is used.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

}  // namespace

std::string CurrentExceptionText() {
  try {
    // Outside a catch block this would end the process.
    throw;
  } catch (const std::exception& e) {
    return fmt::format("{}: {}", Demangled(typeid(e).name()), e.what());
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

void ReportFault(Component& c, const char* where) noexcept {
  try {
    std::string what = CurrentExceptionText();
    bool first = !c.faulted_;
    // Set before the switch-off: if the disabled hook throws too, the nested report logs nothing,
    // and its SetEnabled returns at once because the flag is already false.
    c.faulted_ = true;
    if (first)
      Log::Error("{} of {} on '{}' failed ({}); the component is switched off", where,
                 Demangled(typeid(c).name()), c.sceneObject().name(), what);
    if (World* world = World::TryCurrent()) world->scheduler().StopAll(c.id());
    c.SetEnabled(false);  // its disabled hook runs through the barrier too
  } catch (...) {
    // Reporting must never throw out of the barrier.
  }
}

void ReportFault(ObjectId owner, const char* where) noexcept {
  if (auto* c = dynamic_cast<Component*>(Object::Resolve(owner))) {
    ReportFault(*c, where);
    return;
  }
  try {
    Log::Error("{} failed ({})", where, CurrentExceptionText());
  } catch (...) {
  }
}

}  // namespace engine
