#include "app/window_icons.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "layout/icon_files.h"
#include "platform/regular_file.h"

namespace {

// A PNG file begins with its signature and then its header chunk: length 13, "IHDR", the width
// and the height (each 32 bits, most significant byte first), then five bytes more.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngStartBytes = 8 + 8 + 8;

uint32_t BigEndian32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
         b[3];
}

// The largest file an icon of size x size can take: its pixels at 16 bits a channel, unpacked,
// twice over for the compression's and the chunks' overhead, and room for text and a colour
// profile. A bigger file is refused unread.
uint64_t MostIconFileBytes(int size) {
  const uint64_t side = static_cast<uint64_t>(size);
  return 2 * side * (1 + 8 * side) + (64 << 10);
}

// Feeds cairo's PNG reader from bytes in memory.
struct PngBytes {
  const std::vector<unsigned char>& bytes;
  size_t at = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* into, unsigned int length) {
  auto* source = static_cast<PngBytes*>(closure);
  if (length > source->bytes.size() - source->at) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(into, source->bytes.data() + source->at, length);
  source->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps colours premultiplied by alpha; the window property wants them straight. A picture
// without alpha is opaque.
platform::WindowIcon IconFromSurface(cairo_surface_t* png) {
  cairo_surface_flush(png);
  const bool has_alpha = cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32;
  platform::WindowIcon icon;
  icon.width = cairo_image_surface_get_width(png);
  icon.height = cairo_image_surface_get_height(png);
  const unsigned char* rows = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  icon.argb.reserve(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height));
  for (int y = 0; y < icon.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = has_alpha ? p >> 24 : 0xFF;
      const auto straight = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      icon.argb.push_back(a << 24 | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 |
                          straight(p & 0xFF));
    }
  }
  return icon;
}

// Reads one icon file; false with `problem` set when the file is there but cannot be the icon,
// false with `problem` empty when there is no file.
bool LoadIcon(const std::string& path, int size, platform::WindowIcon& icon, std::string& problem) {
  const platform::RegularFile file(path);
  if (file.GetFault() == platform::RegularFile::Fault::Missing) return false;
  if (file.GetFault() != platform::RegularFile::Fault::None) {
    problem = file.Problem("a picture file");
    return false;
  }
  const std::string icon_size = std::to_string(size) + " x " + std::to_string(size);
  if (file.Size() > MostIconFileBytes(size)) {
    problem = "the file is far bigger than a " + icon_size + " icon needs (" + std::to_string(file.Size()) + " bytes)";
    return false;
  }
  std::vector<unsigned char> bytes(file.Size());
  if (!file.ReadAt(0, bytes.data(), bytes.size())) {
    problem = "the file cannot be read";
    return false;
  }
  if (bytes.size() < kPngStartBytes || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    problem = "not a PNG picture";
    return false;
  }
  const uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(size) || height > static_cast<uint32_t>(size)) {
    problem = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " does not fit the " +
              icon_size + " of its name";
    return false;
  }
  PngBytes source{bytes};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    problem = "not a PNG picture that can be read";
  } else if (const cairo_format_t format = cairo_image_surface_get_format(png);
             format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    problem = "the picture has more than 8 bits a colour, which an icon cannot take";
  } else {
    icon = IconFromSurface(png);
  }
  cairo_surface_destroy(png);
  return problem.empty();
}

}  // namespace

WindowIcons LoadWindowIcons(const std::string& dir) {
  WindowIcons loaded;
  for (int size : icon_files::kSizes) {
    const std::string path = dir + "/" + icon_files::FileName(size);
    platform::WindowIcon icon;
    std::string problem;
    if (LoadIcon(path, size, icon, problem))
      loaded.icons.push_back(std::move(icon));
    else if (!problem.empty())
      loaded.problems.push_back(path + ": " + problem + "; the window goes without this icon");
  }
  return loaded;
}
