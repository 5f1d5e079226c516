// Seven-segment digit strips: glyphs 0..9 and a blank glyph of 15 x 20, lit segments over the
// faint shapes of the unlit ones, on black.
#include <array>

#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

// Segments a..g, as bits 0..6.
constexpr std::array<int, 10> kSegmentsOf{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// For a lit segment, `on` colours the outline and `core` the inside; `off` is the faint shape of
// an unlit one.
struct DigitColours {
  Rgb on, core, off;
};

// The glyph's segments lean a little to the right, like a real LED display.
constexpr double kSlant = 0.12;
// These are the centre lines of the segments, not their outer edges; half of kThick lies on either
// side.
constexpr double kLeft = 3.5, kRight = 11.5, kTop = 2.5, kMid = 10, kBottom = 17.5, kThick = 2.2;

// Adds one segment as a closed hexagon with pointed ends, and leaves the painting to the caller.
// The slant pivots on kMid: the top bar at y 2.5 moves right by 7.5 * 0.12 = 0.9, the bottom bar
// left by as much.
void SegmentPath(cairo_t* cr, int segment) {
  const double t = kThick / 2;
  auto skew = [](double x, double y) { return x + (kMid - y) * kSlant; };
  auto horizontal = [&](double y) {
    const double x0 = kLeft + 0.8, x1 = kRight - 0.8;
    cairo_move_to(cr, skew(x0, y), y);
    cairo_line_to(cr, skew(x0 + t, y - t), y - t);
    cairo_line_to(cr, skew(x1 - t, y - t), y - t);
    cairo_line_to(cr, skew(x1, y), y);
    cairo_line_to(cr, skew(x1 - t, y + t), y + t);
    cairo_line_to(cr, skew(x0 + t, y + t), y + t);
    cairo_close_path(cr);
  };
  auto vertical = [&](double x, double y0, double y1) {
    // Shortening both ends keeps neighbours apart: the upper right segment ends at 9.2 and the
    // lower one starts at 10.8.
    y0 += 0.8;
    y1 -= 0.8;
    cairo_move_to(cr, skew(x, y0), y0);
    cairo_line_to(cr, skew(x + t, y0 + t), y0 + t);
    cairo_line_to(cr, skew(x + t, y1 - t), y1 - t);
    cairo_line_to(cr, skew(x, y1), y1);
    cairo_line_to(cr, skew(x - t, y1 - t), y1 - t);
    cairo_line_to(cr, skew(x - t, y0 + t), y0 + t);
    cairo_close_path(cr);
  };
  switch (segment) {
    case 0: horizontal(kTop); break;
    case 1: vertical(kRight, kTop, kMid); break;
    case 2: vertical(kRight, kMid, kBottom); break;
    case 3: horizontal(kBottom); break;
    case 4: vertical(kLeft, kMid, kBottom); break;
    case 5: vertical(kLeft, kTop, kMid); break;
    default: horizontal(kMid); break;
  }
}

// Draws all the faint shapes before any lit one. In a single pass, a later unlit segment could
// paint over the outline of a lit neighbour.
void DrawGlyph(cairo_t* cr, int lit_segments, const DigitColours& c) {
  SetColour(cr, Hex(0x000000));
  cairo_rectangle(cr, 0, 0, sheet::kDigitWidth, sheet::kDigitHeight);
  cairo_fill(cr);
  for (int s = 0; s < 7; ++s) {
    SegmentPath(cr, s);
    SetColour(cr, c.off);
    cairo_fill(cr);
  }
  for (int s = 0; s < 7; ++s) {
    // Digit 1 has the mask 0x06, bits 1 and 2, which lights just the two right-hand segments.
    if (!(lit_segments & (1 << s))) continue;
    SegmentPath(cr, s);
    SetColour(cr, c.on);
    cairo_set_line_width(cr, 1.2);
    // The fill that follows covers the inner half of this stroke, leaving a rim 0.6 wide in the
    // `on` colour.
    cairo_stroke_preserve(cr);
    SetColour(cr, c.core);
    cairo_fill(cr);
  }
}

}  // namespace

void DrawDigitStrip(cairo_t* cr, int set) {
  const DigitColours red{Hex(0xFF3010), Hex(0xFFB090), Hex(0x2E0804)};
  const DigitColours green{Hex(0x20E040), Hex(0xC0FFC0), Hex(0x06240A)};
  // Any set other than 1 is green.
  const DigitColours& c = set == 1 ? red : green;
  for (int glyph = 0; glyph <= sheet::kBlankGlyph; ++glyph) {
    const sheet::Box box = sheet::GlyphBox(glyph);
    // Clips only ever shrink by intersection, so without the save and restore the second glyph
    // would be clipped away by the first one's box.
    cairo_save(cr);
    cairo_translate(cr, box.left, box.top);
    cairo_rectangle(cr, 0, 0, box.Width(), box.Height());
    cairo_clip(cr);
    // The blank glyph has no entry in the table, so it gets an empty mask instead of a lookup.
    DrawGlyph(cr, glyph == sheet::kBlankGlyph ? 0 : kSegmentsOf[glyph], c);
    cairo_restore(cr);
  }
}

}  // namespace gen
