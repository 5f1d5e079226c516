#include "app/window_icons.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "machine/icon_files.h"

std::vector<platform::WindowIcon> LoadWindowIcons(const std::string& dir) {
  std::vector<platform::WindowIcon> icons;
  for (int size : icon_files::kSizes) {
    const std::string path = dir + "/" + icon_files::FileName(size);
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) {
      cairo_surface_flush(png);
      platform::WindowIcon icon;
      icon.width = cairo_image_surface_get_width(png);
      icon.height = cairo_image_surface_get_height(png);
      const unsigned char* rows = cairo_image_surface_get_data(png);
      const int stride = cairo_image_surface_get_stride(png);
      for (int y = 0; y < icon.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < icon.width; ++x) {
          // Cairo keeps colours premultiplied by alpha; the window property wants them straight.
          const uint32_t p = row[x];
          const uint32_t a = p >> 24;
          const auto straight = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
          icon.argb.push_back(a << 24 | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 |
                              straight(p & 0xFF));
        }
      }
      icons.push_back(std::move(icon));
    }
    cairo_surface_destroy(png);
  }
  return icons;
}
