// The name marquee above the reels: ルミナリオ / LUMINARIO between two rows of bulbs. The flash
// picture lights every bulb and floods the panel with light.
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

constexpr double kW = 310, kH = 36;

void DrawBulbs(cairo_t* cr, bool lit) {
  for (int i = 0; i < 26; ++i) {
    const double x = 7 + i * 12;
    for (double y : {3.5, kH - 3.5}) {
      const bool on = lit || i % 2 == 0;
      if (on) Glow(cr, x, y, 4, Hex(0xFFE080), lit ? 0.9 : 0.5);
      Circle(cr, x, y, 1.6);
      SetColour(cr, on ? Hex(0xFFF6D0) : Hex(0x6A5A40));
      cairo_fill(cr);
    }
  }
}

void DrawName(cairo_t* cr, bool lit) {
  // Japanese name on the left half, Latin name on the right, a star between.
  CentredTextPath(cr, "ルミナリオ", Font::Japanese, 23, 92, 18);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, lit ? Hex(0xFF3A8A) : Hex(0x2A0A3A));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  if (lit)
    SetLinear(cr, 0, 6, 0, 30, {{0, Hex(0xFFFFFF)}, {0.5, Hex(0xFFF6B0)}, {1, Hex(0xFFD040)}});
  else
    SetLinear(cr, 0, 6, 0, 30, {{0, Hex(0xFFF2B0)}, {0.5, Hex(0xF2C040)}, {1, Hex(0xB07810)}});
  cairo_fill(cr);

  FittedTextPath(cr, "LUMINARIO", Font::SansBoldItalic, 19, 232, 18.5, 112);
  SetColour(cr, lit ? Hex(0x2040FF) : Hex(0x000000));
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  if (lit)
    SetLinear(cr, 0, 8, 0, 28, {{0, Hex(0xFFFFFF)}, {1, Hex(0xA8F4FF)}});
  else
    SetLinear(cr, 0, 8, 0, 28, {{0, Hex(0xC8F0FF)}, {1, Hex(0x40A0E0)}});
  cairo_fill(cr);

  // A four-pointed star between the names.
  const double cx = 165, cy = 18;
  cairo_move_to(cr, cx, cy - 8);
  cairo_line_to(cr, cx + 2, cy - 2);
  cairo_line_to(cr, cx + 8, cy);
  cairo_line_to(cr, cx + 2, cy + 2);
  cairo_line_to(cr, cx, cy + 8);
  cairo_line_to(cr, cx - 2, cy + 2);
  cairo_line_to(cr, cx - 8, cy);
  cairo_line_to(cr, cx - 2, cy - 2);
  cairo_close_path(cr);
  SetColour(cr, lit ? Hex(0xFFFFFF) : Hex(0xF0C860));
  cairo_fill(cr);
}

}  // namespace

void DrawTopPanel(cairo_t* cr, int flash) {
  const bool lit = flash != 0;
  if (lit)
    SetRadial(cr, kW / 2, kH / 2, kW / 1.6,
              {{0, Hex(0xFFF4C0)}, {0.35, Hex(0xFFB040)}, {0.75, Hex(0xE0406A)}, {1, Hex(0x902060)}});
  else
    SetLinear(cr, 0, 0, 0, kH, {{0, Hex(0x2A0E4A)}, {0.5, Hex(0x3C1A66)}, {1, Hex(0x1A0830)}});
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_fill(cr);
  // Rays of light behind the name.
  for (int i = 0; i < 12; ++i) {
    const double x = 10 + i * 27;
    cairo_move_to(cr, kW / 2, kH / 2);
    cairo_line_to(cr, x, 0);
    cairo_line_to(cr, x + 10, 0);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF), lit ? 0.22 : 0.05);
    cairo_fill(cr);
  }
  DrawBulbs(cr, lit);
  DrawName(cr, lit);
  SetColour(cr, lit ? Hex(0xFFFFFF) : Hex(0xC8A040), 0.9);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, kW - 1, kH - 1);
  cairo_stroke(cr);
}

}  // namespace gen
