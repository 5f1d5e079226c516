#pragma once
// TWave: a whole RIFF WAVE file held in memory, and the search for its PCM format record and its
// samples. The pointers it hands out point into its own copy of the file.
#include <cstdint>
#include <memory>
#include <string>

namespace sound {

// Why the last load failed.
enum class WaveError { None, Unreadable, OutOfMemory };

class TWave {
 public:
  TWave() = default;
  // Loads at once; a failed load leaves the reader empty, which ParseWave then reports.
  explicit TWave(const std::string& file_name);
  virtual ~TWave();
  TWave(const TWave&) = delete;
  TWave& operator=(const TWave&) = delete;

  // Replaces the contents with the named file; false when it cannot be read or does not fit in
  // memory, Error() telling which. The reader shows no message: its caller decides.
  bool LoadWave(const std::string& file_name);
  WaveError Error() const { return FError; }
  void FreeWave();
  bool IsLoaded() const { return FData != nullptr; }
  // Finds the "fmt " record (PCM only) and the "data" samples. Format and Data point into the
  // loaded image and stay valid until it is reloaded, emptied or destroyed. Format may lie at any
  // address: read it bytewise. Outputs are untouched when nothing is loaded.
  bool ParseWave(const uint8_t*& Format, const uint8_t*& Data, uint32_t& DataSize) const;

  // Replaces the contents with bytes already in memory (tests, the fuzzer).
  bool LoadFromMemory(const uint8_t* bytes, uint32_t size);
  const uint8_t* Image() const { return FData.get(); }
  uint32_t Size() const { return FSize; }

 private:
  bool Allocate(uint32_t size);

  std::unique_ptr<uint8_t[]> FData;
  uint32_t FSize = 0;
  WaveError FError = WaveError::None;
};

}  // namespace sound
