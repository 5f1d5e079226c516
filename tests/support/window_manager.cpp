#include "tests/support/window_manager.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {
namespace {

// A manager that follows the desktop rules names itself on the root window.
bool Managed() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool managed =
      XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      type != None;
  if (data) XFree(data);
  XCloseDisplay(d);
  return managed;
}

}  // namespace

WindowManager::WindowManager() {
  pid_ = fork();
  if (pid_ == 0) {
    // Its chatter about menus it has no file for is no part of the test.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && !(ok_ = Managed()) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  // So that the next test's manager is not taken for ready before it is.
  if (Display* d = XOpenDisplay(nullptr)) {
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
    XCloseDisplay(d);
  }
}

}  // namespace testing_support
