#include "sim/report/file_text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "sim/report/terminal_text.h"

namespace sim {
namespace {

// Opens `path` to read it. A FIFO with no writer yet would hold the program in open() without a
// word: it is opened without waiting, and when it has nothing to give yet the program says what it
// is waiting for and waits on that same reader. Keeping the one reader open throughout means a
// writer that comes in at any moment finds it: no broken pipe for the writer, and no text left in
// a pipe that nobody reads.
int OpenToRead(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int reader = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (reader < 0) return reader;
  pollfd ready{reader, POLLIN, 0};
  if (poll(&ready, 1, 0) != 1) {
    std::fprintf(stderr, "luminario-sim: %s: a FIFO: waiting for something to write into it\n",
                 EscapedForTerminal(path).c_str());
    // Wakes when a writer writes, or comes and goes without a word (the end of an empty script).
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
  }
  fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
  return reader;
}

}  // namespace

std::string ReadFileText(const std::string& path, size_t most, const std::string& what) {
  const auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
  // "-": standard input, as the outputs take "-" for standard output.
  const bool standard_input = path == "-";
  const int fd = standard_input ? STDIN_FILENO : OpenToRead(path);
  if (fd < 0) fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
  std::string text;
  try {
    struct stat info {};
    if (fstat(fd, &info) != 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(info.st_mode)) fail("this is a folder, not " + what);
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > most)
      fail("larger than " + what + " can be (" + std::to_string(info.st_size) + " bytes)");
    char block[1 << 16];
    for (;;) {
      const ssize_t n = read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
      if (n == 0) break;
      text.append(block, static_cast<size_t>(n));
      if (text.size() > most) fail("larger than " + what + " can be (more than " + std::to_string(most) + " bytes)");
    }
  } catch (...) {
    if (!standard_input) close(fd);
    throw;
  }
  if (!standard_input) close(fd);
  return text;
}

}  // namespace sim
