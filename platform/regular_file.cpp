/*
 * Opens a path once, judges the opened descriptor and reads from it by offset. Failures are kept
 * as a fault that Problem puts into words. After any fault the descriptor is -1, so reads fail.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

RegularFile::RegularFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    fault_ = error_ == ENOENT ? Fault::Missing : Fault::CannotOpen;
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    fault_ = Fault::CannotRead;
  else if (S_ISDIR(info.st_mode))
    fault_ = Fault::Folder;
  else if (!S_ISREG(info.st_mode))
    fault_ = Fault::NotRegular;
  else
    size_ = static_cast<uint64_t>(info.st_size);
  if (fault_ != Fault::None) {
    ::close(fd_);
    // Keeps the destructor from closing the same number again, which may by then belong to another
    // file.
    fd_ = -1;
  }
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RegularFile::Problem(const std::string& kind) const {
  switch (fault_) {
    case Fault::None: return "";
    case Fault::Missing: return "the file does not exist";
    case Fault::CannotOpen: return std::string("the file cannot be opened (") + std::strerror(error_) + ")";
    case Fault::CannotRead: return "the file cannot be read";
    case Fault::Folder: return "this is a folder, not " + kind;
    case Fault::NotRegular: return "this is not a regular file (a pipe or a device?), not " + kind;
  }
  return "";
}

bool RegularFile::ReadAt(uint64_t offset, void* into, size_t size) const {
  if (fd_ < 0) return false;
  auto* bytes = static_cast<unsigned char*>(into);
  size_t done = 0;
  while (done < size) {
    // A short read goes on where it stopped: 60 of 100 bytes leave 40 to ask for at offset + 60.
    const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file; the buffer may already be partly filled.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace platform
