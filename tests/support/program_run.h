#pragma once
// A program run as a child process for a bounded time: a program that hangs is killed by its
// alarm and reported, rather than hanging the test.
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramOptions {
  std::string stdin_path = "/dev/null";
  std::string stdout_path = {};  // empty: captured into ProgramResult::out
  std::string stderr_path = {};  // empty: captured into ProgramResult::err
  std::string dir = {};          // working folder; empty: this one
  // Set in the child's environment; an empty value removes the variable.
  std::vector<std::pair<std::string, std::string>> env = {};
  unsigned seconds = 120;  // the child is killed by SIGALRM after this
  // The largest file the child may write (RLIMIT_FSIZE; its writes beyond fail with EFBIG);
  // negative: no limit of its own.
  long long file_size_limit = -1;
  // Called with the child's process id while it runs (to signal it once it has got somewhere).
  std::function<void(pid_t)> while_running = {};
};

struct ProgramResult {
  int exit_code = -1;  // -1 when it died of a signal
  int signal = 0;      // the signal it died of, if it did
  bool timed_out = false;
  std::string out, err;
};

ProgramResult RunProgram(const std::vector<std::string>& args, const ProgramOptions& options = {});

}  // namespace testing_support
