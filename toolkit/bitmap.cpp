/*
 * Reads uncompressed Windows bitmaps into a surface that the picture's own canvas draws on.
 * LoadFromFile checks the header fields against each other and against the file's size, asks the
 * caller's size check, and only then calls SetSize and reads the pixels row by row. That order
 * matters: a refusal before SetSize throws with the old picture still in place.
 */
#include "toolkit/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/regular_file.h"
#include "toolkit/exception.h"

namespace toolkit {
namespace {

// The top byte is made unsigned before its shift, since 128 or more shifted by 24 would not fit an
// int. Bytes 36 01 00 00 (hex) give 0x136, or 310.
uint32_t U32(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24); }
uint16_t U16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw Exception(path + ": " + what); }

// The file header (14 bytes), the information header (40) and the three colour masks that may
// follow it.
constexpr size_t kFixedBytes = 66;
// The largest information header (124 bytes, version 5) and colour table (256 entries) there are,
// with room for a colour profile or padding at the end: a file bigger than its picture needs by
// more than this is refused unread.
constexpr uint64_t kMostExtraBytes = 14 + 124 + 12 + 1024 + (64 << 10);
// Bit-field masks are read only when they are the plain ones: red, green, blue, a byte each.
constexpr uint32_t kRedMask = 0x00FF0000, kGreenMask = 0x0000FF00, kBlueMask = 0x000000FF;
constexpr uint32_t kBitFields = 3;

}  // namespace

TBitmap::TBitmap() : TBitmap(PixelStorage::On) {}

// The canvas keeps a pointer to surface_, a member, so it stays valid as long as the picture does.
// The clip is empty until SetSize.
TBitmap::TBitmap(PixelStorage pixels) : surface_(0, 0, pixels) { canvas_.Retarget(&surface_, 0, 0, {}); }

TBitmap::TBitmap(PixelStorage pixels, int width, int height) : TBitmap(pixels) { SetSize(width, height); }

void TBitmap::SetSize(int width, int height) {
  surface_.Resize(width, height);
  // The clip has to follow the new bounds, or drawing would still be cut to the old size. Pen and
  // Brush keep their values.
  canvas_.Retarget(&surface_, 0, 0, surface_.Bounds());
}

void TBitmap::LoadFromFile(const std::string& path, const SizeCheck& check_size) {
  const platform::RegularFile file(path);
  if (file.GetFault() != platform::RegularFile::Fault::None) Fail(path, file.Problem("a picture file"));
  const uint64_t size = file.Size();

  // Only what the headers need is read; the pixels are read row by row into the picture.
  uint8_t b[kFixedBytes] = {};
  // 54 bytes are the two smallest headers together. A file of 54 to 65 bytes leaves the rest of b
  // zero.
  if (size < 54 || !file.ReadAt(0, b, std::min<uint64_t>(size, kFixedBytes)) || b[0] != 'B' || b[1] != 'M')
    Fail(path, "not a Windows bitmap (BMP) file");
  const uint64_t data_offset = U32(b + 10);
  const uint64_t header_size = U32(b + 14);
  if (header_size < 40 || 14 + header_size > size) Fail(path, "unsupported bitmap header");
  const int32_t width = static_cast<int32_t>(U32(b + 18));
  const int32_t raw_height = static_cast<int32_t>(U32(b + 22));
  const uint16_t bits = U16(b + 28);
  const uint32_t compression = U32(b + 30);
  uint32_t colours_used = U32(b + 46);
  // These limits also make the negation of raw_height below safe from overflow and keep
  // pixel_bytes to 1 GiB at most.
  if (width <= 0 || raw_height == 0 || width > 16384 || raw_height > 16384 || raw_height < -16384)
    Fail(path, "bad bitmap dimensions");
  if (compression != 0 && !(compression == kBitFields && bits == 32))
    Fail(path, "compressed bitmaps are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    Fail(path, "unsupported colour depth of " + std::to_string(bits) + " bits");
  // Bit-field masks: in the header from version 2 on, else right after it.
  uint64_t headers_end = 14 + header_size;
  if (compression == kBitFields) {
    if (header_size == 40) headers_end += 12;
    if (headers_end > size || U32(b + 54) != kRedMask || U32(b + 58) != kGreenMask || U32(b + 62) != kBlueMask)
      Fail(path, "unsupported bit-field colour masks");
  }
  const bool bottom_up = raw_height > 0;
  const int height = bottom_up ? raw_height : -raw_height;
  const bool pixels = surface_.Storage() == PixelStorage::On;
  std::vector<TColor> palette;
  if (bits <= 8) {
    // Zero means a full table, and a larger count is cut to what the depth can index: at 4 bits
    // both 0 and 300 become 16.
    if (colours_used == 0 || colours_used > (1u << bits)) colours_used = 1u << bits;
    if (headers_end + 4 * colours_used > size) Fail(path, "the colour table is cut short");
    std::vector<uint8_t> table(4 * colours_used);
    // A picture without pixels has checked that the table fits but does not read it; its palette
    // stays empty and is not used.
    if (pixels && !file.ReadAt(headers_end, table.data(), table.size())) Fail(path, "the file cannot be read");
    for (uint32_t i = 0; pixels && i < colours_used; ++i)
      palette.push_back(RGB(table[4 * i + 2], table[4 * i + 1], table[4 * i]));
    headers_end += 4 * colours_used;
  }
  if (data_offset < headers_end) Fail(path, "the pixel data overlaps the headers");
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, and (120 + 31) /
  // 32 * 4 gives 16.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  const uint64_t pixel_bytes = stride * static_cast<uint64_t>(height);
  // Testing data_offset first keeps the subtraction from wrapping below zero.
  if (data_offset > size || pixel_bytes > size - data_offset) Fail(path, "the pixel data is cut short");
  if (size > pixel_bytes + kMostExtraBytes)
    Fail(path, "the file is far bigger than a " + std::to_string(width) + " x " + std::to_string(height) +
                   " picture needs (" + std::to_string(size) + " bytes)");
  if (check_size) check_size(width, height);

  try {
    SetSize(width, height);
    if (!surface_.HasPixels()) return;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height; ++y) {
      // A bottom-up file stores its last row first: with a height of 3, y = 0 reads row 2.
      const uint64_t row_index = bottom_up ? height - 1 - y : y;
      if (!file.ReadAt(data_offset + stride * row_index, row.data(), row.size())) Fail(path, "the file cannot be read");
      uint32_t* out = surface_.Row(y);
      for (int x = 0; x < width; ++x) {
        switch (bits) {
          case 24: out[x] = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
          case 32: out[x] = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
          // Several pixels share a byte, the leftmost in the highest bits. At 4 bits, x = 2 takes
          // byte 1 with a shift of 4, and x = 3 the same byte with a shift of 0. An index past a
          // short palette gives 0.
          default: {
            const int per_byte = 8 / bits;
            const int shift = 8 - bits * (x % per_byte + 1);
            const unsigned index = (row[x / per_byte] >> shift) & ((1u << bits) - 1);
            out[x] = index < palette.size() ? palette[index] : 0;
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    // The picture is emptied before the error is thrown, so running out of memory does not leave a
    // half-loaded one.
    SetSize(0, 0);
    Fail(path, "not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture");
  }
}

}  // namespace toolkit
