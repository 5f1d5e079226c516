#include "sound/wave.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/regular_file.h"

namespace sound {
namespace {

constexpr uint32_t kFormatTagPcm = 1;
// The basic wave format record: tag, channels, rate, bytes per second, block alignment.
constexpr uint32_t kBasicFormatSize = 14;
// The PCM record the sound device reads from Format (the basic record and the sample width).
constexpr uint32_t kPcmFormatSize = 16;
constexpr uint64_t kRiffHeaderSize = 12;
constexpr uint64_t kChunkHeaderSize = 8;
// Far longer than any sound cue (a minute of 16-bit stereo at 44.1 kHz is about 10 MiB): a
// bigger file is refused unread, like an unreadable one, rather than costing memory and time.
constexpr uint64_t kLargestSoundFile = 64ull << 20;

uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool IdIs(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

TWave::TWave(const std::string& file_name) { LoadWave(file_name); }

TWave::~TWave() { FreeWave(); }

void TWave::FreeWave() {
  if (!IsLoaded()) return;
  FData.reset();
  FSize = 0;
}

bool TWave::Allocate(uint32_t size) {
  try {
    FData = std::make_unique_for_overwrite<uint8_t[]>(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  FSize = size;
  return true;
}

bool TWave::LoadWave(const std::string& file_name) {
  FreeWave();
  FError = WaveError::Unreadable;
  const platform::RegularFile file(file_name);
  if (file.GetFault() != platform::RegularFile::Fault::None || file.Size() > kLargestSoundFile) return false;
  static_assert(kLargestSoundFile <= std::numeric_limits<uint32_t>::max(), "the image length is 32-bit");
  if (!Allocate(static_cast<uint32_t>(file.Size()))) {
    FError = WaveError::OutOfMemory;
    return false;
  }
  // A file that shrinks while it is read would leave part of the image unwritten: refuse it.
  if (!file.ReadAt(0, FData.get(), FSize)) {
    FreeWave();
    return false;
  }
  FError = WaveError::None;
  return true;
}

bool TWave::LoadFromMemory(const uint8_t* bytes, uint32_t size) {
  FreeWave();
  if (!Allocate(size)) {
    FError = WaveError::OutOfMemory;
    return false;
  }
  if (size != 0) std::memcpy(FData.get(), bytes, size);
  FError = WaveError::None;
  return true;
}

bool TWave::ParseWave(const uint8_t*& Format, const uint8_t*& Data, uint32_t& DataSize) const {
  if (!IsLoaded()) return false;
  Format = nullptr;
  Data = nullptr;
  DataSize = 0;
  const uint8_t* image = FData.get();
  const uint64_t size = FSize;
  if (size < kRiffHeaderSize || !IdIs(image, "RIFF") || !IdIs(image + 8, "WAVE")) return false;
  const uint64_t body_end = 8 + static_cast<uint64_t>(ReadLe32(image + 4));

  for (uint64_t chunk = kRiffHeaderSize; chunk < body_end;) {
    // Whatever the RIFF length says, a chunk header must lie inside the image.
    if (chunk + kChunkHeaderSize > size) return false;
    const uint8_t* header = image + chunk;
    const uint32_t length = ReadLe32(header + 4);
    const uint64_t content = chunk + kChunkHeaderSize;
    if (IdIs(header, "fmt ") && Format == nullptr) {
      if (length < kBasicFormatSize) return false;
      // The sound device reads the whole PCM record from Format, so it must lie inside the image.
      if (content + kPcmFormatSize > size) return false;
      Format = image + content;
      if (ReadLe16(Format) != kFormatTagPcm) return false;
      if (Data != nullptr) return true;
    } else if (IdIs(header, "data") && Data == nullptr) {
      Data = image + content;
      // Samples declared past the end of the file are cut at the end of the image.
      DataSize = static_cast<uint32_t>(std::min<uint64_t>(length, size - std::min(content, size)));
      if (length != 0) return true;
    }
    chunk = content + ((static_cast<uint64_t>(length) + 1) & ~uint64_t{1});
  }
  return false;
}

}  // namespace sound
