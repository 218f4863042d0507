/*
 * Opens the first file that loads and looks up functions in it, keeping only the first error.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* name, std::initializer_list<const char*> files) : name_(name) {
  for (const char* file : files)
    if ((handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL))) return;
  // After several failed names this gives the reason for the last one tried.
  const char* why = dlerror();
  error_ = fmt::format("{} not found ({})", name_, why ? why : "no reason given");
}

void* SharedLibrary::Lookup(const char* symbol) {
  // Keeps the constructor's "not found" message.
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found && error_.empty()) error_ = fmt::format("{} has no {}", name_, symbol);
  return found;
}

}  // namespace engine
