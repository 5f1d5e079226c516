/*
 * Takes the text through stages: make the folders, fill a temporary file, sync and close it,
 * rename it. A failing stage ends the run with a message built from errno, and an empty string
 * stands for success, so errno must outlive the cleanup calls.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + " (" + std::strerror(errno) + ")";
}

// Every folder of the path that does not exist yet, made from the top down.
std::string MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    // EEXIST is also what a plain file in the folder's place gives; the check after the loop
    // catches that for the last part.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return Failure("cannot make the folder", made);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Failure("cannot use the folder", folder);
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return Failure("cannot use the folder", folder);
  }
  return "";
}

bool WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take less than asked: 4 of 10 bytes leaves 6, sent from offset 4.
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ReplaceFile(const std::filesystem::path& path, const std::string& text) {
  if (std::string problem = MakeFolders(path.parent_path()); !problem.empty()) return problem;
  // In the target's own folder, since rename cannot cross file systems; mkstemp fills in the X's
  // in place.
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure("cannot write in the folder", path.parent_path());
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept now because close and unlink may overwrite errno.
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    errno = error;
    return Failure("cannot write", path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    errno = rename_error;
    return Failure("cannot replace", path);
  }
  return "";
}

}  // namespace platform
