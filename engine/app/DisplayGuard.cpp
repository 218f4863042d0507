#include "engine/app/DisplayGuard.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL_syswm.h>

#if defined(GALLOP_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

#include "engine/platform/SharedLibrary.h"
#define GALLOP_GUARD_X11 1
#endif

namespace engine {
namespace {

std::atomic<bool> gLost{false};

#ifdef GALLOP_GUARD_X11
// The Xlib that SDL's window runs on: SDL has loaded it by then, so this finds that very copy.
// Every function used, by its name without the leading "X".
#define GALLOP_XLIB_FUNCTIONS(X) \
  X(SetErrorHandler)             \
  X(SetIOErrorHandler)           \
  X(SetIOErrorExitHandler)       \
  X(GetErrorText)

struct XlibTable {
#define GALLOP_XLIB_MEMBER(name) decltype(&::X##name) name = nullptr;
  GALLOP_XLIB_FUNCTIONS(GALLOP_XLIB_MEMBER)
#undef GALLOP_XLIB_MEMBER
};

const XlibTable* LoadXlib(std::string& error) {
  return LoadOnce<XlibTable>(
      [](XlibTable& x) {
        SharedLibrary lib("Xlib", {"libX11.so.6"});
#define GALLOP_XLIB_FIND(name) lib.Find(x.name, "X" #name);
        GALLOP_XLIB_FUNCTIONS(GALLOP_XLIB_FIND)
#undef GALLOP_XLIB_FIND
        return lib.error();
      },
      error);
}

const SdlLibrary* gSdl = nullptr;
const XlibTable* gXlib = nullptr;
SDL_Window* gWindow = nullptr;

// The window's id now: the renderer may have made the window again since it was guarded.
unsigned long CurrentXWindow() {
  if (!gWindow) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!gSdl->GetWindowWMInfo(gWindow, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

int gErrorsLogged = 0;

// A protocol error: logged (the first few), and the end of the run when it is about our window,
// which then is gone (destroyed by another client).
extern "C" int OnXError(Display* display, XErrorEvent* e) {
  // Resource ids are the server's, the same on every connection (the renderer may have its own).
  unsigned long window = CurrentXWindow();
  bool ours = window != 0 && e->resourceid == window;
  if (gErrorsLogged < 5) {
    ++gErrorsLogged;
    char text[160] = {};
    gXlib->GetErrorText(display, e->error_code, text, sizeof text - 1);
    Log::Warning("X error {} ({}) on request {}.{} for resource 0x{:x}{}", int(e->error_code), text,
                 int(e->request_code), int(e->minor_code), e->resourceid,
                 ours ? ": the window is gone; saving and closing" : "; the game goes on");
  }
  if (ours) gLost = true;
  return 0;
}

// The connection is gone. Xlib calls this first and then the exit handler below; once the exit
// handler returns, every later call on the display returns at once, so the loop can end as usual.
extern "C" int OnXConnectionLost(Display*) {
  if (!gLost.exchange(true)) Log::Warning("The window's connection to the X server was lost; saving and closing");
  return 0;
}

extern "C" void OnXConnectionLostExit(Display*, void*) { gLost = true; }
#endif

}  // namespace

void GuardWindowDisplay(SDL_Window* window) {
#ifdef GALLOP_GUARD_X11
  std::string why;
  const SdlLibrary* sdl = SdlLibrary::Get(why);  // loaded already: the window is SDL's
  if (!window || !sdl) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl->GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const XlibTable* xlib = LoadXlib(why);
  if (!xlib) {
    Log::Warning("The window is not guarded against losing its X server: {}", why);
    return;
  }
  gSdl = sdl;
  gXlib = xlib;
  gWindow = window;
  xlib->SetErrorHandler(OnXError);
  xlib->SetIOErrorHandler(OnXConnectionLost);
  xlib->SetIOErrorExitHandler(info.info.x11.display, OnXConnectionLostExit, nullptr);
#else
  (void)window;
#endif
}

void ForgetGuardedWindow() {
#ifdef GALLOP_GUARD_X11
  gWindow = nullptr;
#endif
}

bool WindowDisplayLost() { return gLost; }

}  // namespace engine
