#pragma once
// Opening a library at run time and filling a table of its functions, for the libraries only
// some runs need (a window, a sound device, the renderer's text): a run that never needs one
// never maps it, nor the dozens of libraries behind it. A table is loaded once, on its first
// use, from any thread, and kept to the end of the process.

#include <initializer_list>
#include <mutex>
#include <string>

namespace engine {

// One library being opened and its functions looked up. The first fault is the one kept:
// the library missing, or the first function it lacks.
class SharedLibrary {
 public:
  SharedLibrary(const char* name, std::initializer_list<const char*> files);  // the first file that opens
  template <class F>
  void Find(F& slot, const char* symbol) {
    slot = reinterpret_cast<F>(Lookup(symbol));
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // "SDL2 not found (...)", "SDL2 has no SDL_Foo"

 private:
  void* Lookup(const char* symbol);
  const char* name_;
  void* handle_ = nullptr;
  std::string error_;
};

// The table `load` fills, made by the first call and kept; null with the reason in `error` when
// the library or one of its functions is not there. One call site per table.
template <class Table, class Load>
const Table* LoadOnce(Load load, std::string& error) {
  struct Loaded {
    Table table;
    std::string error;
  };
  static std::once_flag once;
  static Loaded* loaded = nullptr;
  std::call_once(once, [&] {
    loaded = new Loaded;  // never freed: other libraries may call into it until the process ends
    loaded->error = load(loaded->table);
  });
  if (!loaded->error.empty()) {
    error = loaded->error;
    return nullptr;
  }
  return &loaded->table;
}

}  // namespace engine
