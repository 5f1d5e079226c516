#include "sim/report/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "sim/report/file_identity.h"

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

// A stream being given lines: a signal that would end the program is held until the line being
// written is whole (a second one ends it at once).
volatile sig_atomic_t stream_writing = 0;
volatile sig_atomic_t held_signal = 0;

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

[[noreturn]] void RemoveCutOutputsAndDie(int signal_number) {
  for (int slot = 0; slot < CutOutputs::kSlots; ++slot)
    if (cut_outputs.in_use[slot]) unlink(cut_outputs.paths[slot].data());
  ::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  _exit(128 + signal_number);
}

void OnEndingSignal(int signal_number) {
  // A broken pipe takes no more lines: nothing to finish.
  if (stream_writing && !held_signal && signal_number != SIGPIPE) {
    held_signal = signal_number;
    return;
  }
  RemoveCutOutputsAndDie(signal_number);
}

// Whether `dir` is the devices' folder /dev or one of its own (not /dev/shm, a folder for files).
// The text compressed as one frame: large enough that a frame compresses about as well as the
// whole text would, small enough to be written out regularly.
constexpr size_t kFrameText = 4u << 20;

bool AmongDevices(const std::string& dir) {
  char real[PATH_MAX];
  if (!realpath(dir.empty() ? "." : dir.c_str(), real)) return false;
  const std::string folder = real;
  if (folder == "/dev/shm" || folder.rfind("/dev/shm/", 0) == 0) return false;
  return folder == "/dev" || folder.rfind("/dev/", 0) == 0;
}

// A file under a short new name beside `path` (so that a name of any allowed length has one),
// with the mode (and, where allowed, the owner) of the file it replaces, else the mode a new file
// gets.
int CreateTemporaryBeside(const std::string& path, const struct stat* replaced, std::string& temp_path) {
  constexpr size_t kNameShown = 32;  // of the output's name, to tell whose a leftover file was
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + name.substr(0, kNameShown) + ".incomplete-XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (replaced) {
    if (fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
      // Not allowed to give it another's owner or group: the file is the writer's own now.
    }
    fchmod(fd, replaced->st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  temp_path = pattern;
  return fd;
}

// A pipe, a FIFO, a terminal or another character device, opened as it is: nothing is created
// or emptied. A FIFO nobody reads yet is waited for.
int OpenInPlace(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENXIO) fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);  // a FIFO not yet read
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool WriteAll(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written && !std::ferror(out);
}

void RemoveCutOutputsOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  // A held signal returns to the write it came in: that goes on where it was.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaction(signal_number, &action, nullptr);
}

OutputFile::OutputFile(const std::string& path, const std::string& what) : path_(path) {
  const auto fail = [&](const std::string& why) {
    throw std::runtime_error(path + ": the " + what + " cannot be written (" + why + ")");
  };
  struct stat info {};
  const bool exists = path != "-" && stat(path.c_str(), &info) == 0;
  if (path != "-" && !exists && errno != ENOENT) fail(std::strerror(errno));
  if (IsStandardOutputFile(path)) {
    fd_ = STDOUT_FILENO;
  } else if (exists && S_ISDIR(info.st_mode)) {
    fail("this is a folder");
  } else if (exists && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    fd_ = OpenInPlace(path);
  } else if (exists && !S_ISREG(info.st_mode)) {
    fail("neither a file nor a pipe, a terminal or a character device");
  } else {
    // A file, or a name for a new one. A link to a file: the file it leads to is replaced, not
    // the link. The file's other hard links, if any, keep what it held.
    char target[PATH_MAX];
    if (exists && realpath(path.c_str(), target)) path_ = target;
    const size_t slash = path_.rfind('/');
    if (!exists && AmongDevices(slash == std::string::npos ? "" : path_.substr(0, slash + 1)))
      fail("no file is made among the devices; name a device that is there, or a file elsewhere");
    fd_ = CreateTemporaryBeside(path_, exists ? &info : nullptr, temp_path_);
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
  if (const Compression compression = CompressionOfName(path); compression != Compression::None)
    compressor_ = std::make_unique<FrameCompressor>(compression);
  file_ = fopencookie(this, "w", {nullptr, WriteLines, nullptr, CloseStream});
  if (!file_) fail(std::strerror(errno));
}

std::string OutputFile::FailureReason() const { return error_ ? std::strerror(error_) : ""; }

ssize_t OutputFile::WriteLines(void* self, const char* data, size_t size) {
  auto& output = *static_cast<OutputFile*>(self);
  if (output.failed_) return -1;
  if (output.compressor_) {
    output.plain_.append(data, size);
    if (output.plain_.size() < kFrameText) return static_cast<ssize_t>(size);
    return output.WriteFrame(false) ? static_cast<ssize_t>(size) : -1;
  }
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

bool OutputFile::WriteFrame(bool rest_too) {
  const size_t end = rest_too ? plain_.size() : plain_.rfind('\n') + 1;  // npos + 1: no whole line
  // An empty text is still one frame: a decompressor takes an empty file for a cut one.
  if (end == 0 && (framed_ || !rest_too)) return true;
  try {
    compressor_->AppendFrame(std::string_view(plain_).substr(0, end), pending_);
  } catch (const std::exception&) {
    error_ = ENOMEM;
    failed_ = true;
    return false;
  }
  plain_.erase(0, end);
  framed_ = true;
  return WritePending();
}

bool OutputFile::WritePending() {
  const bool stream = temp_path_.empty();
  if (stream) stream_writing = 1;
  size_t done = 0;
  while (done < pending_.size()) {
    size_t chunk = pending_.size() - done;
    // A signal came meanwhile: the line (or the frame) being written is finished, then the
    // program ends.
    if (stream && held_signal && compressor_) {
      if (done == 0) RemoveCutOutputsAndDie(held_signal);
    } else if (stream && held_signal) {
      const size_t line_end = pending_.find('\n', done);
      if (done == 0 || pending_[done - 1] == '\n') RemoveCutOutputsAndDie(held_signal);
      chunk = (line_end == std::string::npos ? pending_.size() : line_end + 1) - done;
    }
    const ssize_t n = write(fd_, pending_.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      failed_ = true;
      stream_writing = 0;
      if (held_signal) RemoveCutOutputsAndDie(held_signal);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  stream_writing = 0;
  if (held_signal) RemoveCutOutputsAndDie(held_signal);
  pending_.clear();
  return true;
}

int OutputFile::CloseStream(void* self) {
  auto& output = *static_cast<OutputFile*>(self);
  // The text closes with a line of its own: whatever is left is the end of it.
  const bool written = !output.failed_ && (output.compressor_ ? output.WriteFrame(true) : output.WritePending());
  if (output.fd_ != STDOUT_FILENO && close(output.fd_) != 0) {
    if (!output.error_) output.error_ = errno;
    output.failed_ = true;
  }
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
  if (complete_ && !temp_path_.empty() && rename(temp_path_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    complete_ = false;
  }
  if (!complete_ && !temp_path_.empty()) unlink(temp_path_.c_str());
  UnregisterCutOutput(signal_slot_);
  signal_slot_ = -1;
  return complete_;
}

}  // namespace sim
