#pragma once
// Text drawn with the installed fonts, found through fontconfig by the names the form uses.
#include <string>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/font.h"

namespace toolkit {

// Draws one line of UTF-8 text inside rect (canvas coordinates), aligned horizontally and
// vertically centred, blended onto the canvas, clipped to rect and to the canvas.
void DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font, TAlignment alignment);

// The size in pixels of one line of text in the font (0 x 0 when no font is found).
struct TextExtent {
  int width = 0, height = 0;
};
TextExtent MeasureText(const std::string& text, const TFont& font);

// Breaks text into lines no wider than max_width: at line breaks, at blanks, and between any two
// characters where a word (or a run of Japanese) is wider than the line.
std::vector<std::string> WrapText(const std::string& text, const TFont& font, int max_width);

// The font file that a font name resolves to ("Arial" -> Liberation Sans, "ＭＳ Ｐゴシック" ->
// IPAPGothic), or an empty string when fontconfig finds nothing.
std::string ResolveFontFile(const std::string& name, bool bold, bool italic);

}  // namespace toolkit
