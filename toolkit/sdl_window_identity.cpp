/*
 * Passes an SDL window's X11 display and window handle to the platform's identity setter.
 */
#include "toolkit/sdl_window_identity.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace toolkit {

void SetSdlWindowIdentity(SDL_Window* window, const platform::WindowIdentity& identity) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    platform::SetX11WindowIdentity(info.info.x11.display, info.info.x11.window, identity);
}

}  // namespace toolkit
