#include "sim/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {
namespace {

// The temporary files to remove when a signal ends the program, kept where a signal handler may
// read them: fixed arrays, each slot filled before it is marked in use.
struct CutOutputs {
  static constexpr int kSlots = 16;
  std::array<std::array<char, PATH_MAX>, kSlots> paths{};
  std::array<volatile sig_atomic_t, kSlots> in_use{};
};
CutOutputs cut_outputs;

int RegisterCutOutput(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < CutOutputs::kSlots; ++slot)
    if (!cut_outputs.in_use[slot]) {
      std::memcpy(cut_outputs.paths[slot].data(), path.c_str(), path.size() + 1);
      cut_outputs.in_use[slot] = 1;
      return slot;
    }
  return -1;
}

void UnregisterCutOutput(int slot) {
  if (slot >= 0) cut_outputs.in_use[slot] = 0;
}

void RemoveCutOutputsAndDie(int signal_number) {
  for (int slot = 0; slot < CutOutputs::kSlots; ++slot)
    if (cut_outputs.in_use[slot]) unlink(cut_outputs.paths[slot].data());
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// A file under a new name beside `path`, created with the permissions a new file would get.
int CreateTemporaryBeside(const std::string& path, std::string& temp_path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + name + ".incomplete-XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  temp_path = pattern;
  return fd;
}

// Where the output is to be written: itself when it is a stream or a device (or named through
// /dev or /proc, as /dev/stdout is), else a temporary file beside it.
bool WrittenInPlace(const std::string& path) {
  if (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0) return true;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

bool WriteAll(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written && !std::ferror(out);
}

void RemoveCutOutputsOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveCutOutputsAndDie;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

OutputFile::OutputFile(const std::string& path, const std::string& what) : path_(path) {
  const auto fail = [&](const std::string& why) {
    throw std::runtime_error(path + ": the " + what + " cannot be written (" + why + ")");
  };
  if (path == "-") {
    fd_ = STDOUT_FILENO;
  } else if (WrittenInPlace(path)) {
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0 && errno == ENXIO) fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);  // a FIFO not yet read
    if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  } else {
    // A link to a file: the file it leads to is replaced, not the link.
    char target[PATH_MAX];
    if (realpath(path.c_str(), target)) path_ = target;
    fd_ = CreateTemporaryBeside(path_, temp_path_);
    signal_slot_ = RegisterCutOutput(temp_path_);
  }
  if (fd_ < 0) fail(std::strerror(errno));
  // A write of nothing finds out a sink that takes nothing (a full device) before any game.
  if (write(fd_, "", 0) < 0) {
    const int error = errno;
    if (fd_ != STDOUT_FILENO) close(fd_);
    if (!temp_path_.empty()) unlink(temp_path_.c_str());
    UnregisterCutOutput(signal_slot_);
    fd_ = -1;
    fail(std::strerror(error));
  }
  file_ = fopencookie(this, "w", {nullptr, WriteLines, nullptr, CloseStream});
  if (!file_) fail(std::strerror(errno));
}

ssize_t OutputFile::WriteLines(void* self, const char* data, size_t size) {
  auto& output = *static_cast<OutputFile*>(self);
  if (output.failed_) return -1;
  output.pending_.append(data, size);
  // A file is removed whole if cut: it takes every byte. A stream takes whole lines.
  if (!output.temp_path_.empty()) return output.WritePending() ? static_cast<ssize_t>(size) : -1;
  const size_t end = output.pending_.rfind('\n');
  if (end == std::string::npos) return static_cast<ssize_t>(size);
  std::string rest = output.pending_.substr(end + 1);
  output.pending_.resize(end + 1);
  const bool written = output.WritePending();
  output.pending_ = std::move(rest);
  return written ? static_cast<ssize_t>(size) : -1;
}

bool OutputFile::WritePending() {
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  return true;
}

int OutputFile::CloseStream(void* self) {
  auto& output = *static_cast<OutputFile*>(self);
  // The text closes with a line of its own: whatever is left is the end of it.
  const bool written = !output.failed_ && output.WritePending();
  if (output.fd_ != STDOUT_FILENO && close(output.fd_) != 0) output.failed_ = true;
  output.fd_ = -1;
  return written && !output.failed_ ? 0 : EOF;
}

OutputFile::~OutputFile() {
  if (file_) {
    failed_ = true;  // closed without Close: not complete
    std::fclose(file_);
  }
  if (!complete_ && !temp_path_.empty()) unlink(temp_path_.c_str());
  UnregisterCutOutput(signal_slot_);
}

bool OutputFile::Close() {
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  complete_ = flushed && closed && !failed_;
  if (complete_ && !temp_path_.empty() && rename(temp_path_.c_str(), path_.c_str()) != 0) complete_ = false;
  if (!complete_ && !temp_path_.empty()) unlink(temp_path_.c_str());
  UnregisterCutOutput(signal_slot_);
  signal_slot_ = -1;
  return complete_;
}

}  // namespace sim
