#pragma once
// Small RIFF WAVE images built byte by byte, for the reader's and the components' tests.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace wav_bytes {

using Bytes = std::vector<uint8_t>;

inline void PutLe(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A format record: tag, channels, rate, bytes per second, block alignment, bits (16 bytes).
inline Bytes Format(uint16_t tag = 1, uint16_t channels = 1, uint32_t rate = 22050, uint16_t bits = 8) {
  Bytes out;
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  PutLe(out, tag, 2);
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * align, 4);
  PutLe(out, align, 2);
  PutLe(out, bits, 2);
  return out;
}

struct Chunk {
  std::string id;
  Bytes content;
  std::optional<uint32_t> declared_length = {};  // when the header lies about the length
};

// "RIFF", L, "WAVE", then the chunks with their pad bytes. L is the true body length unless given.
inline Bytes Riff(const std::vector<Chunk>& chunks, std::optional<uint32_t> riff_length = {},
                  const std::string& form = "WAVE") {
  Bytes body(form.begin(), form.end());
  for (const Chunk& chunk : chunks) {
    body.insert(body.end(), chunk.id.begin(), chunk.id.end());
    PutLe(body, chunk.declared_length.value_or(static_cast<uint32_t>(chunk.content.size())), 4);
    body.insert(body.end(), chunk.content.begin(), chunk.content.end());
    if (chunk.content.size() % 2 == 1 && !chunk.declared_length) body.push_back(0);
  }
  Bytes out = {'R', 'I', 'F', 'F'};
  PutLe(out, riff_length.value_or(static_cast<uint32_t>(body.size())), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// An ordinary mono 8-bit file of these samples.
inline Bytes PcmWave(const Bytes& samples, uint32_t rate = 22050) {
  return Riff({{"fmt ", Format(1, 1, rate, 8)}, {"data", samples}});
}

// Samples of a square wave that no other test sound shares: `seed` picks its period and level.
inline Bytes DistinctSamples(int seed, size_t count = 2205) {
  Bytes samples(count);
  const size_t period = 10 + static_cast<size_t>(seed);
  for (size_t i = 0; i < count; ++i)
    samples[i] = static_cast<uint8_t>((i / (period / 2)) % 2 ? 0x80 + 40 + seed : 0x80 - 40 - seed);
  return samples;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wav_bytes
