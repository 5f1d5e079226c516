#pragma once
// A window manager on the test's display (openbox), for the display tests that need one: it
// frames, places and focuses windows as a desktop does.
#include <sys/types.h>

namespace testing_support {

class WindowManager {
 public:
  // Starts it and waits until it manages the display; Ok() says whether it does.
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool Ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace testing_support
