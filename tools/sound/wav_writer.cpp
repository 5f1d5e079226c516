/*
 * Builds the whole RIFF image in memory, header then samples, and writes it with one call.
 */
#include "tools/sound/wav_writer.h"

#include <fstream>

#include "tools/little_endian.h"

namespace synth {

using little_endian::Put16;
using little_endian::Put32;

namespace {

// Copies exactly four bytes, so id needs at least four characters; its terminator is left out.
void PutId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

bool WriteWav8(const std::string& path, const std::vector<uint8_t>& samples, int rate) {
  const auto data_bytes = static_cast<uint32_t>(samples.size());
  const uint32_t pad = data_bytes & 1;
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  // Counts all bytes after this field: 3 samples give 4 + 24 + (8 + 3 + 1) = 40, in a 48-byte
  // file.
  Put32(out, 4 + (8 + 16) + (8 + data_bytes + pad));
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate));  // bytes per second
  Put16(out, 1);                            // bytes per sample frame
  Put16(out, 8);                            // bits per sample
  PutId(out, "data");
  Put32(out, data_bytes);
  out.insert(out.end(), samples.begin(), samples.end());
  // RIFF chunks start on even offsets; data_bytes must exclude this pad byte, whose value 128 is
  // silence in unsigned 8-bit PCM.
  if (pad) out.push_back(128);

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open also leaves the stream in a failed state, so it yields false here.
  return static_cast<bool>(file);
}

}  // namespace synth
