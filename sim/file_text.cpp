/*
 * Reads a whole file or pipe into a string of at most a given size, and throws std::runtime_error
 * starting with the path when it cannot.
 */
#include "sim/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

std::string ReadFileText(const std::string& path, size_t most, const std::string& what) {
  const auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
  std::string text;
  try {
    struct stat info {};
    if (fstat(fd, &info) != 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(info.st_mode)) fail("this is a folder, not " + what);
    // Only a regular file tells its size beforehand; for a pipe the limit is kept by the check in
    // the loop.
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > most)
      fail("larger than " + what + " can be (" + std::to_string(info.st_size) + " bytes)");
    char block[1 << 16];
    for (;;) {
      const ssize_t n = read(fd, block, sizeof block);
      // A signal came before any data did: read again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
      if (n == 0) break;
      text.append(block, static_cast<size_t>(n));
      // Checked after each block, so at most one block of 64 KiB is held beyond the limit.
      if (text.size() > most) fail("larger than " + what + " can be (more than " + std::to_string(most) + " bytes)");
    }
  } catch (...) {
    // fail throws out of the block above, so the descriptor must be closed here too.
    close(fd);
    throw;
  }
  close(fd);
  return text;
}

}  // namespace sim
