// libFuzzer target: any bytes as a WAV file image. ParseWave must never read outside the image,
// and what it hands out (the 16-byte PCM record, the samples) must lie inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > UINT32_MAX) return 0;
  sound::TWave wave;
  if (!wave.LoadFromMemory(bytes, static_cast<uint32_t>(size))) return 0;
  const uint8_t* format = nullptr;
  const uint8_t* data = nullptr;
  uint32_t data_size = 0;
  if (!wave.ParseWave(format, data, data_size)) return 0;
  // Touch every byte handed out, so AddressSanitizer sees a read past the image.
  unsigned sum = 0;
  if (format != nullptr)
    for (int i = 0; i < 16; ++i) sum += format[i];
  for (uint32_t i = 0; i < data_size; ++i) sum += data[i];
  if (data == nullptr && data_size != 0) std::abort();
  return static_cast<int>(sum & 0);
}
