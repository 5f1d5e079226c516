#include "toolkit/bitmap.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "toolkit/exception.h"

namespace toolkit {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw Exception(path + ": " + what);
}

}  // namespace

TBitmap::TBitmap() : TBitmap(PixelStorage::On) {}

TBitmap::TBitmap(PixelStorage pixels) : surface_(0, 0, pixels) { canvas_.Retarget(&surface_, 0, 0, {}); }

TBitmap::TBitmap(PixelStorage pixels, int width, int height) : TBitmap(pixels) { SetSize(width, height); }

void TBitmap::SetSize(int width, int height) {
  surface_.Resize(width, height);
  canvas_.Retarget(&surface_, 0, 0, surface_.Bounds());
}

void TBitmap::LoadFromFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) Fail(path, "the file does not exist");
  if (status.type() == std::filesystem::file_type::directory) Fail(path, "this is a folder, not a picture file");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, std::string("the file cannot be opened (") + (errno ? std::strerror(errno) : "unreadable") + ")");
  // The whole file in one read; without pixels (the simulator) only its header, the sizes being
  // checked against the whole file all the same.
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0);
  if (file_size < 0 || !in) Fail(path, "the file cannot be read");
  const size_t size = static_cast<size_t>(file_size);
  const bool pixels = surface_.Storage() == PixelStorage::On;
  std::vector<uint8_t> b(pixels ? size : std::min<size_t>(size, 54));
  if (!in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size())))
    Fail(path, "the file cannot be read");
  if (size < 54 || b[0] != 'B' || b[1] != 'M') Fail(path, "not a Windows bitmap (BMP) file");
  const uint32_t data_offset = U32(b, 10);
  const uint32_t header_size = U32(b, 14);
  if (header_size < 40 || 14 + header_size > size) Fail(path, "unsupported bitmap header");
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t raw_height = static_cast<int32_t>(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  uint32_t colours_used = U32(b, 46);
  if (width <= 0 || raw_height == 0 || width > 16384 || raw_height > 16384 || raw_height < -16384)
    Fail(path, "bad bitmap dimensions");
  if (compression != 0 && !(compression == 3 && (bits == 32 || bits == 16)))
    Fail(path, "compressed bitmaps are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    Fail(path, "unsupported colour depth of " + std::to_string(bits) + " bits");
  const bool bottom_up = raw_height > 0;
  const int height = bottom_up ? raw_height : -raw_height;
  std::vector<TColor> palette;
  if (bits <= 8) {
    if (colours_used == 0 || colours_used > (1u << bits)) colours_used = 1u << bits;
    const size_t at = 14 + header_size;
    if (at + 4 * colours_used > size) Fail(path, "the colour table is cut short");
    for (uint32_t i = 0; pixels && i < colours_used; ++i)
      palette.push_back(RGB(b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i]));
  }
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (data_offset > size || stride * height > size - data_offset)
    Fail(path, "the pixel data is cut short");

  SetSize(width, height);
  if (!surface_.HasPixels()) return;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = b.data() + data_offset + stride * (bottom_up ? height - 1 - y : y);
    uint32_t* out = surface_.Row(y);
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 24: out[x] = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        case 32: out[x] = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
        default: {
          const int per_byte = 8 / bits;
          const int shift = 8 - bits * (x % per_byte + 1);
          const unsigned index = (row[x / per_byte] >> shift) & ((1u << bits) - 1);
          out[x] = index < palette.size() ? palette[index] : 0;
        }
      }
    }
  }
}

}  // namespace toolkit
