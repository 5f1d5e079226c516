// The reels' strip pictures and the drawing of a reel window from them.
#include <gtest/gtest.h>

#include <string>

#include "layout/sheet_layout.h"
#include "machine/reel_window.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;
using testing_support::SheetColour;

namespace {

// The strip index shown by cell c of a reel image: cell 0 and cells 22 .. 25 wrap around.
int StripIndexOfCell(int c) { return (c - 1 + kStripLength) % kStripLength; }

// Rows [top, top + rows) of a canvas, from column 0, show rows [symbol_top, ..) of symbol code's
// picture, lit or dimmed. Returns the first difference, or "" when they agree.
std::string CompareWithSymbol(const toolkit::TCanvas& canvas, int top, int rows, int code, bool dim, int symbol_top) {
  const sheet::Box box = dim ? sheet::DimSymbolBox(code) : sheet::SymbolBox(code);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < box.Width(); ++x)
      if (canvas.Pixel(x, top + y) != SheetColour(box.left + x, box.top + symbol_top + y))
        return "row " + std::to_string(top + y) + " column " + std::to_string(x);
  return "";
}

TEST(ReelImages, EveryCellShowsItsStripSymbolIncludingTheWrapCells) {
  Machine m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < reel_window::kImageCells; ++c) {
      const int code = ReelStrips[r][StripIndexOfCell(c)];
      const ReelImages& reel = m.form().ReelPictures[r];
      ASSERT_EQ(reel.Image->Height(), 1248);
      EXPECT_EQ(CompareWithSymbol(reel.Image->Canvas(), 48 * c, 48, code, false, 0), "")
          << "reel " << r << " cell " << c;
      EXPECT_EQ(CompareWithSymbol(reel.DimImage->Canvas(), 48 * c, 48, code, true, 0), "")
          << "dim reel " << r << " cell " << c;
    }
}

// At every boundary the window shows strip indices t, t+1, t+2 in its three rows, with eight rows of
// the neighbours above (index t-1) and below (index t+3).
TEST(ReelImages, TheWindowShowsTheStripAtEveryBoundary) {
  Machine m;
  TForm1& f = m.form();
  for (bool dim : {false, true})
    for (int r = 0; r < 3; ++r)
      for (int position = 48; position <= 1008; position += 48) {
        StateOf(f).Reels[r].Position = position;
        dim ? f.DrawReelDim(r) : f.DrawReelLit(r);
        const toolkit::TCanvas& box = f.ReelBoxes[r]->Canvas();
        const int t = reel_window::TopStripIndex(position);
        const auto code = [r, t](int offset) { return ReelStrips[r][(t + offset + kStripLength) % kStripLength]; };
        const std::string where = " reel " + std::to_string(r) + " position " + std::to_string(position);
        ASSERT_EQ(CompareWithSymbol(box, 0, 8, code(-1), dim, 40), "") << "above" << where;
        for (int row = 0; row < 3; ++row)
          ASSERT_EQ(CompareWithSymbol(box, 8 + 48 * row, 48, code(row), dim, 0), "") << "row " << row << where;
        ASSERT_EQ(CompareWithSymbol(box, 152, 8, code(3), dim, 0), "") << "below" << where;
      }
}

// The highest and lowest positions copy rows 1047 .. 1207 and 40 .. 200 of the image.
TEST(ReelImages, TheExtremePositionsCopyInsideTheImage) {
  Machine m;
  TForm1& f = m.form();
  for (int position : {48, 1055}) {
    StateOf(f).Reels[1].Position = position;
    f.DrawReelLit(1);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 72; x += 7)
        ASSERT_EQ(f.ReelBoxes[1]->Canvas().Pixel(x, y), f.ReelPictures[1].Image->Canvas().Pixel(x, position - 8 + y))
            << "position " << position << " box row " << y;
  }
}

// The JAC look: the whole window dim, then its centre row lit; a single cell dimmed again.
TEST(ReelImages, CellsAreDrawnIntoTheirOwnRowsOnly) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Reels[2].Position = 480;
  f.DrawReelDim(2);
  f.DrawCellLit(2, 1);
  f.DrawCellDim(2, 1);
  f.DrawCellLit(2, 0);
  const toolkit::TCanvas& box = f.ReelBoxes[2]->Canvas();
  const auto code = [](int row) { return ReelStrips[2][(reel_window::TopStripIndex(480) + row) % kStripLength]; };
  EXPECT_EQ(CompareWithSymbol(box, 0, 8, ReelStrips[2][8], true, 40), "");
  EXPECT_EQ(CompareWithSymbol(box, 8, 48, code(0), false, 0), "");
  EXPECT_EQ(CompareWithSymbol(box, 56, 48, code(1), true, 0), "");
  EXPECT_EQ(CompareWithSymbol(box, 104, 48, code(2), true, 0), "");
}

}  // namespace
