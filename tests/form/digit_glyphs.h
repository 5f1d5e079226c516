#pragma once
// Reads digit cells back from pixels drawn from the test sheet: which strip and which glyph.
#include <cstddef>
#include <string>

#include "layout/sheet_layout.h"
#include "tests/support/test_sheet.h"

namespace digit_glyphs {

constexpr char kBlank = ' ';

// What a 15 x 20 cell shows, read through a pixel getter: "1:7" for digit 7 of DigitStrip1, "2: "
// for the blank of DigitStrip2, "?" for anything that is not one whole glyph.
template <class PixelAt>
std::string CellAt(PixelAt pixel_at, int left, int top) {
  int sx = 0, sy = 0;
  if (!testing_support::SheetPosition(pixel_at(left, top), sx, sy)) return "?";
  int strip = 0;
  for (int n : {1, 2}) {
    const sheet::Box& box = sheet::BoxOf(n == 1 ? sheet::Picture::DigitStrip1 : sheet::Picture::DigitStrip2);
    if (sy == box.top && sx >= box.left && sx < box.right && (sx - box.left) % sheet::kDigitWidth == 0) strip = n;
  }
  if (strip == 0) return "?";
  for (int y = 0; y < sheet::kDigitHeight; ++y)
    for (int x = 0; x < sheet::kDigitWidth; ++x)
      if (pixel_at(left + x, top + y) != testing_support::SheetColour(sx + x, sy + y)) return "?";
  const sheet::Box& box = sheet::BoxOf(strip == 1 ? sheet::Picture::DigitStrip1 : sheet::Picture::DigitStrip2);
  const int glyph = (sx - box.left) / sheet::kDigitWidth;
  return std::to_string(strip) + ":" + (glyph == sheet::kBlankGlyph ? kBlank : static_cast<char>('0' + glyph));
}

// The cells at the left edges xs, joined by blanks: "2:  2:9 2:9 2:9".
template <class PixelAt, std::size_t N>
std::string CellsAt(PixelAt pixel_at, const int (&xs)[N], int top) {
  std::string shown;
  for (std::size_t i = 0; i < N; ++i) shown += (i ? " " : "") + CellAt(pixel_at, xs[i], top);
  return shown;
}

}  // namespace digit_glyphs
