/*
 * Builds the complete bitmap in memory, headers first and then the pixel rows from the bottom up,
 * and writes it to the file in one go. It expects a surface with 32 bits per pixel.
 */
#include "tools/sheet/bmp_writer.h"

#include <cstdint>
#include <fstream>

#include "tools/little_endian.h"
#include <vector>

namespace gen {

using little_endian::Put16;
using little_endian::Put32;

bool WriteBmp24(cairo_surface_t* surface, const std::string& path) {
  // Completes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
  const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(height);
  constexpr uint32_t kHeaderBytes = 14 + 40;

  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + image_bytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaderBytes + image_bytes);
  Put32(out, 0);
  Put32(out, kHeaderBytes);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, image_bytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);

  for (int y = height - 1; y >= 0; --y) {
    // Rows are found by stride, which may exceed width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Blue is in the low byte, so the shifts yield blue, green, red; the top byte is dropped.
      const uint32_t p = row[x];
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace gen
