/*
 * Runs a program to its end and collects its exit code or fatal signal and its output. The child
 * changes folder, environment and standard streams, sets its limits and then calls exec; the
 * parent runs the optional callback, waits, and reads the captures. Output goes to files rather
 * than pipes, so a program that prints a lot cannot block on a full pipe.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_sheet.h"

namespace testing_support {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Redirect(const std::string& path, int flags, int fd) {
  // The copy made by dup2 does not inherit O_CLOEXEC, so only the standard descriptor survives
  // exec.
  const int opened = open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (opened < 0 || dup2(opened, fd) < 0) _exit(126);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const ProgramOptions& options) {
  const std::string captures = MakeTempDir();
  const std::string out_path = options.stdout_path.empty() ? captures + "/out" : options.stdout_path;
  const std::string err_path = options.stderr_path.empty() ? captures + "/err" : options.stderr_path;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(125);
    for (const auto& [name, value] : options.env) {
      // An empty value removes the variable instead of setting it to nothing.
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    Redirect(options.stdin_path, O_RDONLY, 0);
    Redirect(out_path, O_WRONLY | O_CREAT | O_TRUNC, 1);
    Redirect(err_path, O_WRONLY | O_CREAT | O_TRUNC, 2);
    // The alarm outlives exec: a program that hangs dies of it.
    if (options.file_size_limit >= 0) {
      // Writes beyond the limit fail with EFBIG instead of killing the program.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // An ignored signal stays ignored across exec, so the default is restored for the alarm to be
    // able to kill.
    signal(SIGALRM, SIG_DFL);
    alarm(options.seconds);
    execvp(argv[0], argv.data());  // a bare name is looked up on PATH
    _exit(127);
  }
  ProgramResult result;
  // The child is not yet reaped here, so its pid stays valid throughout the callback even if it
  // has ended.
  if (pid > 0 && options.while_running) options.while_running(pid);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.timed_out = result.signal == SIGALRM;
  if (options.stdout_path.empty()) result.out = ReadAll(out_path);
  if (options.stderr_path.empty()) result.err = ReadAll(err_path);
  return result;
}

}  // namespace testing_support
