// The bonus history panel: one row per bonus, the last nine shown, newest lowest.
#include "form/unit1.h"
#include "form/digit_cells.h"
#include "machine/window_layout.h"

using digit_cells::DrawNumber;

namespace {

constexpr int kPanelWidth = layout::kHistoryPanel.Width();
constexpr int kRowPitch = 22;
constexpr int kFirstRowTop = 3;
constexpr int kLastRow = 8;
constexpr int kGamesCells[4] = {3, 18, 33, 48};
constexpr int kKindIconX = 65;
constexpr int kNetCells[3] = {95, 110, 125};


constexpr int RowTop(int row) { return kRowPitch * row + kFirstRowTop; }

// Moves rows 1 .. 8 up into rows 0 .. 7 and clears row 8 inside the silver border.
void ScrollUp(TBitmap& panel) {
  toolkit::TCanvas& canvas = panel.Canvas();
  const int bottom = RowTop(kLastRow) + kRowPitch;  // 201
  canvas.CopyRect({0, RowTop(0), kPanelWidth, RowTop(kLastRow)}, canvas, {0, RowTop(1), kPanelWidth, bottom});
  canvas.Brush.Color = toolkit::clBlack;
  canvas.Pen.Color = toolkit::clBlack;
  canvas.Pen.Width = 1;
  canvas.Rectangle(1, RowTop(kLastRow), kPanelWidth - 1, bottom);
}

}  // namespace

void TForm1::UpdateHistory(int Mode, int Games, int Kind, int Net) {
  // The row only moves on; the rest is pictures, which a window without pixels does not keep.
  const bool drawn = HasPixels();
  toolkit::TCanvas& panel = HistoryImage->Canvas();
  const int y0 = RowTop(machine_.HistoryRow);
  switch (Mode) {
    case TForm1::kHistoryStartRow:
      if (!drawn) break;
      DrawNumber(panel, kGamesCells, y0, *DigitStrip1, Games);
      if (Kind == static_cast<int>(HistoryKind::Big)) panel.Draw(kKindIconX, y0, *HistoryBigIcon);
      if (Kind == static_cast<int>(HistoryKind::Reg)) panel.Draw(kKindIconX, y0, *HistoryRegIcon);
      break;
    case TForm1::kHistoryNet:
      // A negative net blanks all three cells: that is how a new row's net is cleared.
      if (drawn) DrawNumber(panel, kNetCells, y0, *DigitStrip2, Net);
      break;
    case TForm1::kHistoryAdvance:
      // The first bonus of a run takes row 0 itself.
      if (machine_.HistoryStarted) {
        machine_.HistoryRow += 1;
        if (machine_.HistoryRow > kLastRow) {
          machine_.HistoryRow = kLastRow;
          if (drawn) ScrollUp(*HistoryImage);
        }
      }
      break;
    default:
      break;
  }
  machine_.HistoryStarted = true;
  if (drawn) PaintBox10->Canvas().Draw(0, 0, *HistoryImage);
}
