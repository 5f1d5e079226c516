#pragma once
// How text is drawn: the font and the alignment in its rectangle.
#include <string>

#include "toolkit/graphics.h"

namespace toolkit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TFont {
  std::string Name = "Arial";
  int Height = 16;  // pixels
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
};

}  // namespace toolkit
