#include "sim/report/compressed_frames.h"

#include <zlib.h>
#include <zstd.h>

#include <stdexcept>

namespace sim {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// zstd's fastest positive level: a trace comes out about a tenth of its size, faster than at the
// default level 3, which makes it only a little smaller.
constexpr int kZstdLevel = 1;
// gzip's fastest: its default level is several times slower for little gain on these texts.
constexpr int kGzipLevel = 1;
// zlib's largest window, with 16 added: the gzip wrapping rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace

Compression CompressionOfName(std::string_view path) {
  if (EndsWith(path, ".zst")) return Compression::Zstd;
  if (EndsWith(path, ".gz")) return Compression::Gzip;
  return Compression::None;
}

struct FrameCompressor::State {
  Compression compression;
  ZSTD_CCtx* zstd = nullptr;
  z_stream gzip{};
  bool gzip_open = false;

  ~State() {
    ZSTD_freeCCtx(zstd);
    if (gzip_open) deflateEnd(&gzip);
  }

  void Zstd(std::string_view text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + ZSTD_compressBound(text.size()));
    const size_t size = ZSTD_compress2(zstd, out.data() + start, out.size() - start, text.data(), text.size());
    if (ZSTD_isError(size)) {
      out.resize(start);
      throw std::runtime_error(std::string("zstd failed: ") + ZSTD_getErrorName(size));
    }
    out.resize(start + size);
  }

  void Gzip(std::string_view text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + deflateBound(&gzip, text.size()) + 32);  // room for the gzip header and trailer
    gzip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    gzip.avail_in = static_cast<uInt>(text.size());
    gzip.next_out = reinterpret_cast<Bytef*>(out.data() + start);
    gzip.avail_out = static_cast<uInt>(out.size() - start);
    const int status = deflate(&gzip, Z_FINISH);
    const size_t size = out.size() - start - gzip.avail_out;
    deflateReset(&gzip);
    if (status != Z_STREAM_END) {
      out.resize(start);
      throw std::runtime_error("gzip failed");
    }
    out.resize(start + size);
  }
};

FrameCompressor::FrameCompressor(Compression compression) : state_(std::make_unique<State>()) {
  state_->compression = compression;
  if (compression == Compression::Zstd) {
    state_->zstd = ZSTD_createCCtx();
    if (!state_->zstd || ZSTD_isError(ZSTD_CCtx_setParameter(state_->zstd, ZSTD_c_compressionLevel, kZstdLevel)))
      throw std::runtime_error("zstd cannot start (out of memory)");
  } else if (compression == Compression::Gzip) {
    if (deflateInit2(&state_->gzip, kGzipLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("gzip cannot start (out of memory)");
    state_->gzip_open = true;
  }
}

FrameCompressor::~FrameCompressor() = default;

void FrameCompressor::AppendFrame(std::string_view text, std::string& out) {
  switch (state_->compression) {
    case Compression::Zstd: state_->Zstd(text, out); break;
    case Compression::Gzip: state_->Gzip(text, out); break;
    case Compression::None: out.append(text); break;
  }
}

}  // namespace sim
