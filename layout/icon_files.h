#pragma once
// The game's icon, drawn by the sheet generator at each size a desktop asks for, one PNG file a
// size in the assets folder: luminario-16.png ... luminario-256.png.
#include <array>
#include <string>

namespace icon_files {

constexpr std::array<int, 6> kSizes{16, 32, 48, 64, 128, 256};

inline std::string FileName(int size) { return "luminario-" + std::to_string(size) + ".png"; }

}  // namespace icon_files
