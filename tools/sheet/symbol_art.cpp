// The six reel symbols on a strip of cream-coloured reel band. The band is shaded across its width
// only, so cells stacked on a reel join without a seam.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "machine/symbols.h"
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

// Cell size in user units. The coordinates below are fixed numbers laid out in this 72 by 48 box
// with its centre at (36, 24), so changing these constants resizes the band and the veil but not
// the symbols.
constexpr double kW = 72, kH = 48;

void DrawReelBand(cairo_t* cr) {
  // The stops mirror each other about the middle: 0.12 and 0.88 fall at x = 8.64 and x = 63.36,
  // which darkens both edges alike.
  SetLinear(
      cr, 0, 0, kW, 0,
      {{0, Hex(0xB9B2A2)}, {0.12, Hex(0xE9E3D4)}, {0.5, Hex(0xFBF8EF)}, {0.88, Hex(0xE9E3D4)}, {1, Hex(0xB9B2A2)}});
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_fill(cr);
}

void DrawSeven(cairo_t* cr) {
  CentredTextPath(cr, "7", Font::SansBoldItalic, 46, 36, 24);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0xE8B828));
  // Cairo centres a stroke on its path, so this one reaches 3 units outside the digit and the dark
  // one after it 1.25, leaving a 1.75 gold ring. The fill comes last to cover the inner halves of
  // both; the preserve calls keep the path alive until then.
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0x400008));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  SetLinear(cr, 0, 8, 0, 40, {{0, Hex(0xFF7A5A)}, {0.35, Hex(0xF01E1E)}, {1, Hex(0x9C0010)}});
  cairo_fill(cr);
  // A glint on the bar of the seven.
  SetColour(cr, Hex(0xFFFFFF), 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 29, 11.5);
  cairo_line_to(cr, 43, 11.5);
  cairo_stroke(cr);
}

void DrawBar(cairo_t* cr) {
  RoundedRect(cr, 9, 11, 54, 26, 4);
  SetLinear(cr, 0, 11, 0, 37, {{0, Hex(0x3A3A44)}, {0.5, Hex(0x101014)}, {1, Hex(0x000000)}});
  cairo_fill(cr);
  SetColour(cr, Hex(0xF0F0F0));
  cairo_set_line_width(cr, 1.2);
  // Inset by 2.5 on each side of the plate: 9 + 2.5 = 11.5 across and 54 - 5 = 49 wide.
  RoundedRect(cr, 11.5, 13.5, 49, 21, 2.5);
  cairo_stroke(cr);
  FittedTextPath(cr, "BAR", Font::SansBold, 19, 36, 24, 42);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

void DrawReplay(cairo_t* cr) {
  RoundedRect(cr, 5, 12, 62, 24, 7);
  SetLinear(cr, 0, 12, 0, 36, {{0, Hex(0x6FB4FF)}, {0.45, Hex(0x1F64E0)}, {1, Hex(0x0A2F8C)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x061A50));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.85);
  cairo_set_line_width(cr, 1);
  RoundedRect(cr, 7.5, 14.5, 57, 19, 5);
  cairo_stroke(cr);
  FittedTextPath(cr, "REPLAY", Font::SansBold, 14, 36, 24.5, 50);
  SetColour(cr, Hex(0x061A50));
  cairo_set_line_width(cr, 2);
  // Stroked before the fill, so the white covers the inner half of the outline and the letters
  // keep their full weight.
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

// Offsets and radii are fractions of r, so the shading and the highlight scale with the fruit;
// only the outline keeps a fixed width.
void DrawCherryFruit(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  // The small inner circle sits up and to the left, which puts the light there. For the fruit at
  // (25, 33) with r = 9 it lies at (21.85, 29.4) with radius 0.9, well inside the outer circle.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.62);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 0.90, 0.05, 0.12);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.0, 0.05);
  cairo_set_source(cr, p);
  // The context holds its own reference once the pattern is its source, so dropping this one here
  // leaves the pattern alive for the fill.
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x300006));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.8);
  Circle(cr, cx - r * 0.4, cy - r * 0.42, r * 0.2);
  cairo_fill(cr);
}

void DrawCherry(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Stems from the two fruits to one joint, then a leaf.
  SetColour(cr, Hex(0x2E6A12));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 26, 26);
  cairo_curve_to(cr, 28, 18, 34, 11, 43, 8);
  // A second move_to starts a new subpath, so one stroke call draws both stems.
  cairo_move_to(cr, 45, 28);
  cairo_curve_to(cr, 44, 20, 44, 14, 43, 8);
  cairo_stroke(cr);
  cairo_move_to(cr, 43, 8);
  cairo_curve_to(cr, 47, 3, 55, 4, 58, 9);
  cairo_curve_to(cr, 53, 13, 46, 12, 43, 8);
  SetLinear(cr, 43, 5, 58, 10, {{0, Hex(0x9BE04A)}, {1, Hex(0x2F8A1A)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x1A4A0A));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The fruits come after the stems to hide their lower ends: (26, 26) is about 7.1 from the
  // centre (25, 33), within the radius of 9.
  DrawCherryFruit(cr, 25, 33, 9);
  DrawCherryFruit(cr, 45, 35, 9);
}

void DrawBell(cairo_t* cr) {
  // Knob, body flaring to the rim, rim, clapper.
  Circle(cr, 36, 8.5, 2.8);
  SetColour(cr, Hex(0xB08000));
  cairo_fill(cr);
  // The body starts at y = 9 and so covers the lower part of the knob, which reaches down to 11.3.
  // Its two sides mirror each other about x = 36.
  cairo_move_to(cr, 36, 9);
  cairo_curve_to(cr, 26, 9, 24, 16, 24, 25);
  cairo_curve_to(cr, 24, 31, 20, 34, 16, 37);
  cairo_line_to(cr, 56, 37);
  cairo_curve_to(cr, 52, 34, 48, 31, 48, 25);
  cairo_curve_to(cr, 48, 16, 46, 9, 36, 9);
  cairo_close_path(cr);
  SetLinear(cr, 17, 0, 55, 0, {{0, Hex(0xB88400)}, {0.3, Hex(0xFFF2A0)}, {0.55, Hex(0xF6CB1C)}, {1, Hex(0x9A6A00)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x5A3A00));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The rim spans y = 36 to 40 and overlaps the foot of the body at 37, hiding that edge. Its
  // outline reuses the line width of 1.2 set for the body.
  RoundedRect(cr, 14, 36, 44, 4, 2);
  SetLinear(cr, 14, 0, 58, 0, {{0, Hex(0xA07000)}, {0.4, Hex(0xFFE066)}, {1, Hex(0x8A5A00)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x5A3A00));
  cairo_stroke(cr);
  Circle(cr, 36, 42.5, 3);
  SetColour(cr, Hex(0x8A5A00));
  cairo_fill(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.6);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 30, 14);
  cairo_curve_to(cr, 28.5, 18, 28, 24, 28.5, 30);
  cairo_stroke(cr);
}

void DrawWatermelon(cairo_t* cr) {
  constexpr double cx = 36, cy = 25, r = 16;
  Circle(cr, cx, cy, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 5, cy - 6, 2, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.92, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.18, 0.62, 0.16);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.32, 0.06);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);

  // Zigzag stripes along the meridians of the melon.
  cairo_save(cr);
  // The clip cuts the stripes off at the melon's edge. Cairo can only shrink a clip, so the save
  // and restore around this block are what remove it again.
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  SetColour(cr, Hex(0x0C3A0A));
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int k = -2; k <= 2; ++k) {
    for (int i = 0; i <= 16; ++i) {
      // y runs from -r to r in 16 equal steps, and bulge is the half-width of a unit circle at
      // that height. The stripes therefore meet at the poles and spread at the middle: for k = 2
      // and i = 8, y = 0, bulge = 1 and x = 36 + 13.6 - 1.4 = 48.2. The max keeps rounding from
      // handing sqrt a negative number.
      const double y = -r + 2.0 * r * i / 16;
      const double bulge = std::sqrt(std::max(0.0, 1 - (y / r) * (y / r)));
      const double x = cx + k * 6.8 * bulge + ((i % 2) ? 1.4 : -1.4);
      if (i == 0)
        cairo_move_to(cr, x, cy + y);
      else
        cairo_line_to(cr, x, cy + y);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // Drawn after the restore, as the clip would cut away the outer half of this outline. The circle
  // is built again because filling and clipping used up the earlier paths.
  Circle(cr, cx, cy, r);
  SetColour(cr, Hex(0x062406));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.45);
  Circle(cr, cx - 6, cy - 7, 3.5);
  cairo_fill(cr);
  // Stalk.
  SetColour(cr, Hex(0x5A3A10));
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Starts one unit inside the top of the melon, at y = 10, so no gap shows at the joint.
  cairo_move_to(cr, cx, cy - r + 1);
  cairo_curve_to(cr, cx + 1, cy - r - 2, cx + 3, cy - r - 3, cx + 5, cy - r - 3);
  cairo_stroke(cr);
}

}  // namespace

void DrawSymbolArt(cairo_t* cr, int code) {
  // The symbol functions leave caps, joins, widths and sources changed; this pair keeps that from
  // the caller and from the next symbol.
  cairo_save(cr);
  switch (code) {
    case SymBig: DrawSeven(cr); break;
    case SymReg: DrawBar(cr); break;
    case SymReplay: DrawReplay(cr); break;
    case SymSingle: DrawCherry(cr); break;
    case SymPay15: DrawBell(cr); break;
    case SymPay8: DrawWatermelon(cr); break;
    // An unknown code draws nothing, so DrawSymbolCell then shows a bare band.
    default: break;
  }
  cairo_restore(cr);
}

void DrawSymbolCell(cairo_t* cr, int code) {
  // The band fills the whole cell and would hide a symbol drawn before it.
  DrawReelBand(cr);
  DrawSymbolArt(cr, code);
}

void DrawDimSymbolCell(cairo_t* cr, int code) {
  DrawSymbolCell(cr, code);
  // The dimmed reel: the same picture under a dark veil with a cool tint.
  SetColour(cr, Hex(0x05060C), 0.62);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_fill(cr);
}

}  // namespace gen
