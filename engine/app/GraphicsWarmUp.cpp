#include "engine/app/GraphicsWarmUp.h"

#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/TtfLibrary.h"

namespace engine {
namespace {

// The folder Mesa looks for its drivers in: the first of LIBGL_DRIVERS_PATH, else "dri" beside
// Mesa's own GLX library.
std::string DriverFolder(void* mesa) {
  if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
    std::string first(path);
    return first.substr(0, first.find(':'));
  }
  char origin[PATH_MAX] = {};
  if (!mesa || dlinfo(mesa, RTLD_DI_ORIGIN, origin) != 0) return {};
  return std::string(origin) + "/dri";
}

void LoadDrivers() {
  // SDL and its text library first: the window and the first scene's texts wait for them.
  std::string unused;
  SdlLibrary::Get(unused);
  TtfLibrary::Get(unused);
  // The handles are kept: the renderer's own loads then only count up.
  dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);  // what SDL loads for an OpenGL window
  void* mesa = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  std::string folder = DriverFolder(mesa);
  if (folder.empty()) return;
  // Every Mesa hardware driver and the software one are the same file under different names,
  // so loading the software one readies whichever the display picks. Mesa's own flags.
  dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

GraphicsWarmUp::GraphicsWarmUp() {
  try {
    loader_ = std::thread(LoadDrivers);
  } catch (...) {  // no thread to spare: the renderer loads them itself, as it always could
  }
}

GraphicsWarmUp::~GraphicsWarmUp() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace engine
