// The game's icon: a red seven on a lit reel, framed in the cabinet's dark red, on a transparent
// square. Drawn in a 256-unit square and scaled to each size; the small sizes drop the detail that
// would only blur.
#include <algorithm>

#include "machine/symbols.h"
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

void DrawAppIcon(cairo_t* cr, int size) {
  const bool small = size <= 32;
  cairo_save(cr);
  cairo_scale(cr, size / 256.0, size / 256.0);

  // The frame: a rounded square of the cabinet's red with a gold rim.
  const double inset = small ? 4 : 10;
  RoundedRect(cr, inset, inset, 256 - 2 * inset, 256 - 2 * inset, small ? 36 : 44);
  SetLinear(cr, 0, 0, 0, 256, {{0, Hex(0xB0182A)}, {0.5, Hex(0x6A0612)}, {1, Hex(0x3A0208)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xE8B828));
  cairo_set_line_width(cr, small ? 14 : 8);
  cairo_stroke(cr);

  // The reel window: the cream band, shaded across like the reels of the machine.
  const double band_left = small ? 34 : 48, band_top = small ? 30 : 40;
  const double band_width = 256 - 2 * band_left, band_height = 256 - 2 * band_top;
  RoundedRect(cr, band_left, band_top, band_width, band_height, small ? 10 : 16);
  SetLinear(
      cr, band_left, 0, band_left + band_width, 0,
      {{0, Hex(0xB9B2A2)}, {0.15, Hex(0xE9E3D4)}, {0.5, Hex(0xFBF8EF)}, {0.85, Hex(0xE9E3D4)}, {1, Hex(0xB9B2A2)}});
  cairo_fill(cr);
  if (!small) {
    // The rows above and below the seven, hinted by thin shadows across the band.
    for (double y : {band_top + band_height * 0.18, band_top + band_height * 0.82}) {
      cairo_rectangle(cr, band_left, y - 1.5, band_width, 3);
      SetColour(cr, Hex(0x8A826F), 0.45);
      cairo_fill(cr);
    }
  }

  // The seven itself: the reel's own symbol art, scaled from its 72 x 48 cell to fill the band.
  const double scale = std::min(band_width / 40.0, band_height / 48.0) * (small ? 1.0 : 0.92);
  cairo_translate(cr, 128 - 36 * scale, 128 - 24 * scale);
  cairo_scale(cr, scale, scale);
  DrawSymbolArt(cr, SymBig);
  cairo_restore(cr);
}

}  // namespace gen
