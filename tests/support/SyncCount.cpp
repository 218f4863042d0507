#include "support/SyncCount.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<int> g_syncs{0};

using SyncFn = int (*)(int);
SyncFn Next(const char* name) { return reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, name)); }
}  // namespace

// The test program's own definitions come first for every library it loads (SQLite included),
// so each call is counted here and passed on to the C library's.
extern "C" int fsync(int fd) {
  static const SyncFn next = Next("fsync");
  ++g_syncs;
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  static const SyncFn next = Next("fdatasync");
  ++g_syncs;
  return next(fd);
}

namespace testing_support {
int SyncCount() { return g_syncs.load(); }
}  // namespace testing_support
