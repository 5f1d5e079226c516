#pragma once
// Writes 8-bit mono PCM samples as a RIFF WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Returns false when the file cannot be written.
bool WriteWav8(const std::string& path, const std::vector<uint8_t>& samples, int rate);

}  // namespace synth
