#include "platform/hang_up.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Whatever answers SIGTERM at the time (the window's own handler, which closes the window at its
// next pumping, or else the default end) answers the hang-up too.
void PassOnAsTermination(int) {
  const int saved_errno = errno;
  kill(getpid(), SIGTERM);
  errno = saved_errno;
}

}  // namespace

void EndOnHangUpAsOnTermination() {
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = PassOnAsTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace platform
