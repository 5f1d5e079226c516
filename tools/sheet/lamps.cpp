// The two lamp rows of the lamp band: eight JAC lamps and three JAC-in lamps. Each lamp fills the
// x range between two of its row's edges, so that the game can light or spend lamps one by one.
#include <array>

#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

struct LampColours {
  Rgb light, base, dark;
};

void FillBand(cairo_t* cr, double w, double h) {
  SetLinear(cr, 0, -3, 0, 28, {{0, Hex(0x0B0614)}, {1, Hex(0x1A0F2A)}});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

void DrawLamp(cairo_t* cr, double left, double right, double h, bool lit, const LampColours& c) {
  const double x = left + 1, w = right - left - 2, y = 2, lh = h - 4;
  RoundedRect(cr, x, y, w, lh, 4);
  if (lit)
    SetLinear(cr, 0, y, 0, y + lh, {{0, c.light}, {0.45, c.base}, {1, c.dark}});
  else
    SetLinear(cr, 0, y, 0, y + lh, {{0, Hex(0x3A3440)}, {0.5, Hex(0x231E2A)}, {1, Hex(0x141018)}});
  cairo_fill_preserve(cr);
  SetColour(cr, lit ? Hex(0xFFFFFF) : Hex(0x50485A), lit ? 0.9 : 1.0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The reflection of the bulb on the lamp's cover.
  RoundedRect(cr, x + 2.5, y + 2, w - 5, lh * 0.32, 2);
  SetColour(cr, Hex(0xFFFFFF), lit ? 0.6 : 0.12);
  cairo_fill(cr);
}

template <size_t N>
void DrawLampRow(cairo_t* cr, const std::array<int, N>& edges, double h, bool lit, const LampColours& c) {
  FillBand(cr, edges.back(), h);
  for (size_t j = 0; j + 1 < N; ++j) DrawLamp(cr, edges[j], edges[j + 1], h, lit, c);
}

}  // namespace

void DrawJacLamps(cairo_t* cr, int start) {
  const LampColours amber{Hex(0xFFFBD0), Hex(0xFFC020), Hex(0xD06000)};
  DrawLampRow(cr, sheet::kJacLampEdges, sheet::BoxOf(sheet::Picture::JacLampsStart).Height(), start != 0, amber);
}

void DrawBigLamps(cairo_t* cr, int start) {
  const LampColours rose{Hex(0xFFE0F0), Hex(0xFF3A7A), Hex(0xA00838)};
  DrawLampRow(cr, sheet::kBigLampEdges, sheet::BoxOf(sheet::Picture::BigLampsStart).Height(), start != 0, rose);
}

}  // namespace gen
