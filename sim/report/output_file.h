#pragma once
// The simulator's output files: opened before the runs start, so that a name that cannot be
// written fails at once rather than after the runs, and never left cut yet looking complete.
// One rule wherever the name is: a file (or a name for a new one) is written under a short
// temporary name beside its own, with the mode of the file it replaces, and renamed when
// complete: a run that fails or is interrupted leaves what was there before untouched, and no
// cut file. The name given then holds the new file; other hard links to the old one keep the
// old text. Anything else is written only when it is a pipe, a terminal or a character device
// that is there already: nothing is created among the devices of /dev. An output that is a
// stream (standard output, a pipe, a terminal) is given whole lines only, and a signal that
// ends the program while a line is being written waits for the line's end. A name ending in .zst
// or .gz is written compressed, as complete frames of whole lines (sim/report/compressed_frames.h): a
// signal waits for the frame being written.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "sim/report/compressed_frames.h"

namespace sim {

// Writes the whole text and flushes it; false when any of it was lost.
bool WriteAll(std::FILE* out, std::string_view text);

// On SIGTERM, SIGINT, SIGHUP and SIGPIPE: removes the temporary files of the outputs still open,
// then dies of the same signal, so that the caller sees the signal in the exit status.
void RemoveCutOutputsOnSignals();

class OutputFile {
 public:
  // `path` "-", or the file standard output goes to, is standard output. Throws std::runtime_error naming the file and
  // `what` it is for when it cannot be created, or when writing to it fails at once (a full device).
  OutputFile(const std::string& path, const std::string& what);
  // Removes the temporary file unless the output was closed complete.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* Stream() const { return file_; }
  bool IsStandardOutput() const { return fd_ == 1; }
  // Flushes and closes the output, and gives the file its own name; false, with nothing left
  // under the temporary name, when a write to it failed.
  bool Close();
  // Why the first write that failed failed (the system's words), or "".
  std::string FailureReason() const;

 private:
  static ssize_t WriteLines(void* self, const char* data, size_t size);
  static int CloseStream(void* self);
  bool WritePending();
  // Compresses the whole lines gathered (all of them when `rest_too`) into a frame to write.
  bool WriteFrame(bool rest_too);

  std::string path_;
  std::string temp_path_;  // empty: written in place (a stream or a device)
  int fd_ = -1;
  int signal_slot_ = -1;
  std::FILE* file_ = nullptr;
  std::string pending_;                          // a stream's last line, not yet complete; or a compressed frame
  std::unique_ptr<FrameCompressor> compressor_;  // null: written as it is
  std::string plain_;                            // the text to compress, gathered into a frame
  bool framed_ = false;                          // a frame was written
  bool failed_ = false;
  int error_ = 0;  // errno of the first failure
  bool complete_ = false;
};

}  // namespace sim
