#pragma once
// Keeps a window on an X server from ending the process behind the game's back. Xlib's own
// handlers print a line and exit(1) when the connection is lost (the window manager or
// `xkill` killed the window, the server went away) and on any protocol error; then nothing is
// saved. Guarded, a lost connection or an error about our own window asks the frame loop to
// stop, so the run shuts down, saves and exits 0 like a closed window; other protocol errors
// are logged and the game goes on. A window on any other video system needs nothing.

struct SDL_Window;

namespace engine {

void GuardWindowDisplay(SDL_Window* window);
void ForgetGuardedWindow();  // before the window is destroyed
bool WindowDisplayLost();  // set once the window's display should be let go of: end the run

}  // namespace engine
