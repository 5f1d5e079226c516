#include "platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

XErrorHandler handler_before = nullptr;

int HandleXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return handler_before ? handler_before(display, error) : 0;
}

}  // namespace

void ToleratePostsToClosedWindows() {
  const XErrorHandler current = XSetErrorHandler(HandleXError);
  // Installed twice, it must not pass errors on to itself.
  if (current != HandleXError) handler_before = current;
}

}  // namespace platform
