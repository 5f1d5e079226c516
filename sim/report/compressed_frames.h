#pragma once
// Outputs written compressed, chosen by the name's suffix: NAME.zst with zstd, NAME.gz with gzip.
// The text goes out as a series of complete frames (gzip members), each of whole lines: the
// decompressors read a series as one text, and an output cut between two frames (a pipe whose
// program a signal ends) still decompresses, to whole lines.
#include <memory>
#include <string>
#include <string_view>

namespace sim {

enum class Compression { None, Zstd, Gzip };

// By the name's suffix: ".zst", ".gz", else none.
Compression CompressionOfName(std::string_view path);

class FrameCompressor {
 public:
  explicit FrameCompressor(Compression compression);
  ~FrameCompressor();
  FrameCompressor(const FrameCompressor&) = delete;
  FrameCompressor& operator=(const FrameCompressor&) = delete;

  // Appends `text` compressed as one complete frame to `out`. Throws std::runtime_error when the
  // library fails (it runs out of memory).
  void AppendFrame(std::string_view text, std::string& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sim
