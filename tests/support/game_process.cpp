/*
 * Starts a program in a forked child, which sets up its folder, environment and standard error
 * before exec replaces it. The parent keeps the process id and polls for the end in Wait, which
 * also records the exit and the peak memory. Until Wait has seen the end, the destructor owns the
 * cleanup: it kills the child and reaps it, so no process outlives its test.
 */
#include "tests/support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

GameProcess::GameProcess(const std::string& dir, const std::vector<std::string>& args, const char* display,
                         const std::string& program, MessageBoxes boxes)
    : stderr_path_(dir + "/stderr.txt") {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    if (display) {
      // All three go, so that no inherited setting leads SDL to another display; an empty string
      // then leaves DISPLAY unset.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      if (*display) setenv("DISPLAY", display, 1);
    }
    const int err = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    if (boxes == MessageBoxes::AnsweredAtOnce)
      setenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX", "1", 1);
    else
      unsetenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX");
    // The game's settings and records stay in the test's folder.
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  // Once Wait has reaped the child its id may belong to another process, so it must not be
  // signalled.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int GameProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    rusage usage{};
    // WNOHANG returns 0 while the child runs, which keeps the timeout in force.
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      exited_ = true;
      peak_memory_kib_ = usage.ru_maxrss;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

void GameProcess::Signal(int signal) { kill(pid_, signal); }

std::string GameProcess::Stderr() const {
  std::ifstream in(stderr_path_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
