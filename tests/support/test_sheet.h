#pragma once
// A synthetic asset sheet for tests: every pixel's colour encodes its own position, so a test
// can tell exactly which part of the sheet any picture on screen came from.
#include <string>

#include "toolkit/graphics.h"

namespace testing_support {

toolkit::TColor SheetColour(int x, int y);
// Decodes a colour written by SheetColour; false for colours it never writes.
bool SheetPosition(toolkit::TColor colour, int& x, int& y);
// Writes the sheet as a 24-bit BMP of the given size (485 x 661 by default).
void WriteTestSheet(const std::string& path, int width = 485, int height = 661);
// A fresh empty temporary folder, removed when the test program exits.
std::string MakeTempDir();
// A fresh temporary folder holding a test sheet as g01.bmp, removed when the test program exits.
std::string MakeAssetDir();

}  // namespace testing_support
