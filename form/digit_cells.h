#pragma once
// Numbers drawn with the glyphs of a digit strip, one 15 x 20 cell per digit.
#include <cstddef>

#include "layout/sheet_layout.h"
#include "toolkit/bitmap.h"

namespace digit_cells {

// The glyph of one cell: weight is the cell's place value (1000, 100, 10 or 1). Leading zeros are
// blank by comparing the whole value with the weight; the top cell shows value / weight whole.
// A negative value leaves every cell blank.
constexpr int GlyphOf(int value, int weight, bool top_cell) {
  if (value < 0 || (weight > 1 && value < weight)) return sheet::kBlankGlyph;
  return top_cell ? value / weight : value / weight % 10;
}

// Copies glyph (a digit, or sheet::kBlankGlyph) of a strip into the cell at (x, y) of the canvas.
inline void DrawGlyph(toolkit::TCanvas& canvas, int x, int y, const toolkit::TBitmap& strip, int glyph) {
  const sheet::Box g = sheet::GlyphBox(glyph);
  canvas.CopyRect({x, y, x + g.Width(), y + g.Height()}, strip.Canvas(), {g.left, g.top, g.right, g.bottom});
}

// Draws value into the cells whose left edges are xs, the highest place first.
template <std::size_t N>
void DrawNumber(toolkit::TCanvas& canvas, const int (&xs)[N], int y, const toolkit::TBitmap& strip, int value) {
  int weight = 1;
  for (std::size_t i = 1; i < N; ++i) weight *= 10;
  for (std::size_t i = 0; i < N; ++i, weight /= 10) DrawGlyph(canvas, xs[i], y, strip, GlyphOf(value, weight, i == 0));
}

// Blanks every cell.
template <std::size_t N>
void DrawBlanks(toolkit::TCanvas& canvas, const int (&xs)[N], int y, const toolkit::TBitmap& strip) {
  for (int x : xs) DrawGlyph(canvas, x, y, strip, sheet::kBlankGlyph);
}

}  // namespace digit_cells
