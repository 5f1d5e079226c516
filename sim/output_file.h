#pragma once
// The simulator's output files: opened before the runs start, so that a name that cannot be
// written fails at once rather than after the runs, and removed again when not all of their
// text reached them, so that no cut file is left looking complete.
#include <cstdio>
#include <string>
#include <string_view>

namespace sim {

// Writes the whole text and flushes it; false when any of it was lost.
bool WriteAll(std::FILE* out, std::string_view text);

class OutputFile {
 public:
  // `path` "-" is standard output. Throws std::runtime_error naming the file and `what` it is
  // for when it cannot be created.
  OutputFile(const std::string& path, const std::string& what);
  // Removes the file (when it is a regular one) unless it was closed complete.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* Stream() const { return file_; }
  bool IsStandardOutput() const { return file_ == stdout; }
  // Flushes and closes the file; false, with the file removed, when a write to it failed.
  bool Close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool removable_ = false;  // a regular file: never a device such as /dev/null or a pipe
  bool complete_ = false;
};

}  // namespace sim
