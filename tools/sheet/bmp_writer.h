#pragma once
// Writes a Cairo image surface as an uncompressed 24-bit Windows bitmap.
#include <cairo.h>

#include <string>

namespace gen {

// Returns false when the file cannot be written.
bool WriteBmp24(cairo_surface_t* surface, const std::string& path);

}  // namespace gen
