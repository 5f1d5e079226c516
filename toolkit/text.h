#pragma once
// Text drawn with the installed fonts, found through fontconfig by the names the form uses.
#include <string>

#include "toolkit/canvas.h"
#include "toolkit/controls.h"

namespace toolkit {

// Draws one line of UTF-8 text inside rect (canvas coordinates), aligned horizontally and
// vertically centred, blended onto the canvas, clipped to rect and to the canvas.
void DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
              TAlignment alignment);

// The font file that a font name resolves to ("Arial" -> Liberation Sans, "ＭＳ Ｐゴシック" ->
// IPAPGothic), or an empty string when fontconfig finds nothing.
std::string ResolveFontFile(const std::string& name, bool bold, bool italic);

}  // namespace toolkit
