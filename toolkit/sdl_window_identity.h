#pragma once
// The desktop's names and icons for an SDL window (Xlib's headers stay in the .cpp: their macros
// clash with the toolkit's names).
#include "platform/window_identity.h"

struct SDL_Window;

namespace toolkit {

// Does nothing on a window system other than X11.
void SetSdlWindowIdentity(SDL_Window* window, const platform::WindowIdentity& identity);

}  // namespace toolkit
