// Small pictures: the bonus marks of the history panel and the frames of the spinning payout medal.
#include <cmath>
#include <numbers>

#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

// A nonzero `reg` gives the blue REG mark, zero the red BIG one. Both use the box of the BIG icon,
// so the two must be the same size.
void DrawHistoryIcon(cairo_t* cr, int reg) {
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::HistoryBigIcon);
  const double w = box.Width(), h = box.Height();
  SetColour(cr, Hex(0x000000));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  RoundedRect(cr, 1, 2, w - 2, h - 4, 3);
  if (reg)
    SetLinear(cr, 0, 2, 0, h - 2, {{0, Hex(0x7AB8FF)}, {0.5, Hex(0x1E5CD8)}, {1, Hex(0x0A2A80)}});
  else
    SetLinear(cr, 0, 2, 0, h - 2, {{0, Hex(0xFF9A7A)}, {0.5, Hex(0xE01818)}, {1, Hex(0x800008)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FittedTextPath(cr, reg ? "REG" : "BIG", Font::SansBold, 11, w / 2, h / 2, w - 6);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

namespace {

// Fills a four-pointed star, alternating tips at distance r with inner corners at a quarter of r
// in x and y, which makes the sides curve inwards.
void Sparkle(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r * 0.25, y - r * 0.25);
  cairo_line_to(cr, x + r, y);
  cairo_line_to(cr, x + r * 0.25, y + r * 0.25);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r * 0.25, y + r * 0.25);
  cairo_line_to(cr, x - r, y);
  cairo_line_to(cr, x - r * 0.25, y - r * 0.25);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xFFFFE0));
  cairo_fill(cr);
}

}  // namespace

// `frame` indexes the angle and glint tables directly, so it must be 0 to 3.
void DrawPayoutMedal(cairo_t* cr, int frame) {
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::PayoutMedal0);
  const double w = box.Width(), h = box.Height();
  SetColour(cr, Hex(0x000000));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);

  // The medal turns about its vertical axis: the face narrows, goes edge-on, then shows its back.
  constexpr double kAngles[4] = {0, 55, 88, 125};
  const double angle = kAngles[frame] * std::numbers::pi / 180;
  // The cosine gives the width of the face and its sign tells which side shows: 1 at 0 degrees,
  // about 0.57 at 55, 0.03 at 88 and -0.57 at 125, which is the back.
  const double squeeze = std::cos(angle);
  // The floor keeps the edge-on frame visible, since 0.03 is raised to 0.08, and keeps the
  // horizontal scale away from zero, which Cairo rejects as an invalid matrix.
  const double face = std::max(std::abs(squeeze), 0.08);
  // The edge is widest when the medal is edge-on: 0 in frame 0, about 1.8 at 55 and 125 degrees,
  // nearly 2.2 at 88.
  const double thickness = 2.2 * std::sin(angle);
  constexpr double cx = 20, cy = 10, r = 8.5;
  const bool back = squeeze < 0;

  // Rim: the medal's edge, visible beside the face when it is turned.
  cairo_save(cr);
  cairo_translate(cr, cx + thickness / 2, cy);
  cairo_scale(cr, face, 1);
  Circle(cr, 0, 0, r);
  cairo_restore(cr);
  SetColour(cr, Hex(0x6A6C74));
  cairo_fill(cr);
  // Bridges the gap between the rim ellipse and the face ellipse, whose centres lie `thickness`
  // apart.
  cairo_rectangle(cr, cx - thickness / 2, cy - r, thickness, 2 * r);
  cairo_fill(cr);

  // Unlike for the rim, the squeeze stays in force while painting, so the gradient, the inner ring
  // and the letter narrow together with the face.
  cairo_save(cr);
  cairo_translate(cr, cx - thickness / 2, cy);
  cairo_scale(cr, face, 1);
  Circle(cr, 0, 0, r);
  if (back)
    SetRadial(cr, -2, -3, r * 1.2, {{0, Hex(0xC8CAD2)}, {0.6, Hex(0x8A8C96)}, {1, Hex(0x4A4C54)}});
  else
    SetRadial(cr, -3, -3, r * 1.2, {{0, Hex(0xFFFFFF)}, {0.5, Hex(0xD4D8E2)}, {1, Hex(0x7A7E8A)}});
  cairo_fill(cr);
  Circle(cr, 0, 0, r - 2);
  SetColour(cr, Hex(0x5A5E6A), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The letter appears in the first two frames; edge-on it would be an unreadable sliver.
  if (!back && face > 0.3) CentredText(cr, "L", Font::SansBold, 9, 0, 0, Hex(0x4A4E5A));
  cairo_restore(cr);

  // Glints travel round the medal as it spins.
  constexpr double kGlints[4][3] = {{27, 4, 3}, {32, 14, 2.5}, {9, 5, 3}, {13, 15, 2.5}};
  Sparkle(cr, kGlints[frame][0], kGlints[frame][1], kGlints[frame][2]);
}

}  // namespace gen
