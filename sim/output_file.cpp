#include "sim/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

bool WriteAll(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written && !std::ferror(out);
}

OutputFile::OutputFile(const std::string& path, const std::string& what) : path_(path) {
  if (path == "-") {
    file_ = stdout;
    return;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw std::runtime_error(path + ": the " + what + " cannot be written (" + std::strerror(errno) + ")");
  struct stat info {};
  removable_ = fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode);
}

OutputFile::~OutputFile() {
  if (file_ && file_ != stdout) std::fclose(file_);
  if (!complete_ && removable_) std::remove(path_.c_str());
}

bool OutputFile::Close() {
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  if (file_ != stdout) {
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
  }
  complete_ = ok;
  return ok;
}

}  // namespace sim
