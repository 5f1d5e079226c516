// The controls on the deck: lever, stop buttons, data button, and the bet lamp above the deck.
#include "layout/window_layout.h"
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

// Draws an opaque shaded ball. The gradient starts from a small circle offset up and to the left,
// at (-0.35r, -0.4r) from the centre, and ends on the ball's outline, so the light seems to come
// from the upper left. The white spot drawn last sits near the same point.
void GlossyBall(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb base, Rgb dark) {
  Circle(cr, cx, cy, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern once it is the source, so ours can be
  // dropped before the fill.
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x200000), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.85);
  Circle(cr, cx - r * 0.38, cy - r * 0.42, r * 0.22);
  cairo_fill(cr);
}

}  // namespace

void DrawLever(cairo_t* cr, int pulled) {
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::Lever);
  // Turns the deck's top edge from a window row into the picture's own coordinates. A control
  // whose top is 3 rows below the deck's top passes -3, so its patch of metal continues the
  // shading of the deck around it.
  FillDeck(cr, kDeckTop - layout::kLever.top, box.Width(), box.Height());
  // Socket in the deck.
  cairo_save(cr);
  cairo_translate(cr, 19, 32);
  cairo_scale(cr, 1, 0.45);
  // The path is stored already transformed and survives the restore. The circle therefore stays an
  // ellipse 20 wide and 9 high, while the gradient set afterwards is not squashed.
  Circle(cr, 0, 0, 10);
  cairo_restore(cr);
  SetRadial(cr, 19, 32, 10, {{0, Hex(0x000000)}, {0.7, Hex(0x1A1A20)}, {1, Hex(0x9A9EAA)}});
  cairo_fill(cr);

  // Shaft and knob: pulled, the knob comes down towards the player and looks larger.
  const double knob_y = pulled ? 23 : 10, knob_r = pulled ? 9 : 8;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetLinear(cr, 16, 0, 22, 0, {{0, Hex(0x6A6E78)}, {0.4, Hex(0xF4F6FA)}, {1, Hex(0x50545E)}});
  cairo_set_line_width(cr, 4.5);
  // The shaft is drawn before the knob, so the ball covers its upper round cap.
  cairo_move_to(cr, 19, 32);
  cairo_line_to(cr, 19, knob_y);
  cairo_stroke(cr);
  GlossyBall(cr, 19, knob_y, knob_r, Hex(0xFFB0B0), Hex(0xE01020), Hex(0x600008));
}

void DrawStopButton(cairo_t* cr, int lit) {
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::StopButton);
  const double w = box.Width(), h = box.Height();
  // One picture serves the stop buttons, and its metal is matched to the row of the first. A
  // button placed at another row would show the wrong band of the deck.
  FillDeck(cr, kDeckTop - layout::kStopButtons[0].top, w, h);
  ChromeBezel(cr, 1, 1, w - 2, h - 2, 7);
  RoundedRect(cr, 5, 5, w - 10, h - 10, 5);
  SetColour(cr, Hex(0x141418));
  cairo_fill(cr);

  const double cx = w / 2, cy = h / 2;
  // The glow goes under the opaque cap, so it shows only around the cap's edge.
  if (lit) Glow(cr, cx, cy, 17, Hex(0xFF6A20), 0.8);
  RoundedRect(cr, 9, 8, w - 18, h - 16, 9);
  if (lit)
    SetRadial(cr, cx - 3, cy - 4, 17, {{0, Hex(0xFFF0C0)}, {0.35, Hex(0xFF7A20)}, {1, Hex(0xC02000)}});
  else
    SetRadial(cr, cx - 3, cy - 4, 17, {{0, Hex(0x8A4A40)}, {0.4, Hex(0x5A1E18)}, {1, Hex(0x2A0A08)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x000000), 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FittedTextPath(cr, "STOP", Font::SansBold, 9, cx, cy + 0.5, 22);
  SetColour(cr, lit ? Hex(0xFFFFFF) : Hex(0xB08078));
  cairo_fill(cr);
}

void DrawDataButton(cairo_t* cr, int pressed) {
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::DataButton);
  const double w = box.Width(), h = box.Height();
  FillDeck(cr, kDeckTop - layout::kDataButton.top, w, h);
  // The button's shadow stays; the cap moves down into it when pressed.
  RoundedRect(cr, 2, 3, w - 4, h - 4, 4);
  SetColour(cr, Hex(0x000000), 0.6);
  cairo_fill(cr);
  // At rest the cap ends at h - 4, leaving 3 rows of the shadow, which ends at h - 1. Pressed, it
  // ends at h - 2 and leaves 1. The label uses the same offset and so moves with the cap.
  const double dy = pressed ? 2 : 0;
  RoundedRect(cr, 2, 1 + dy, w - 4, h - 5, 4);
  if (pressed)
    SetLinear(cr, 0, 1 + dy, 0, h - 4 + dy, {{0, Hex(0x10308A)}, {1, Hex(0x2A60D0)}});
  else
    SetLinear(cr, 0, 1, 0, h - 4, {{0, Hex(0x8AC0FF)}, {0.5, Hex(0x2E6AE0)}, {1, Hex(0x143C9A)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x06143A));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FittedTextPath(cr, "DATA", Font::SansBold, 10, w / 2, (h - 4) / 2 + 1 + dy, w - 10);
  SetColour(cr, pressed ? Hex(0xB8C8F0) : Hex(0xFFFFFF));
  cairo_fill(cr);
}

void DrawBetLamp(cairo_t* cr, int flashing) {
  // Both states take their size from the resting picture, so the two boxes must be equally large.
  const sheet::Box& box = sheet::BoxOf(sheet::Picture::BetLampRest);
  const double w = box.Width(), h = box.Height();
  SetColour(cr, Hex(0x2A1E40));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // The half-unit inset keeps the outline, 1 wide, wholly inside the picture. The corners outside
  // the curve keep the backdrop colour.
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
  if (flashing)
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0xFFFBD0)}, {0.5, Hex(0xFFD030)}, {1, Hex(0xE07800)}});
  else
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x6A4A20)}, {0.5, Hex(0x3A2608)}, {1, Hex(0x241604)}});
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x000000), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  CentredText(cr, "BET", Font::SansBold, 9, w / 2, h / 2, flashing ? Hex(0x6A1800) : Hex(0x9A7440));
}

}  // namespace gen
