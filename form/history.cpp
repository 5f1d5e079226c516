// The bonus history panel: one row per bonus, the last nine shown, newest lowest. The machine keeps
// the row; the panel draws each change it makes.
#include "form/digit_cells.h"
#include "form/unit1.h"
#include "layout/window_layout.h"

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

// The panel is pictures only, which a window without pixels does not keep.
void TForm1::ShowHistory(const HistoryChange& change) {
  if (!HasPixels()) return;
  toolkit::TCanvas& panel = HistoryImage->Canvas();
  const int y0 = RowTop(change.row);
  switch (change.kind) {
    case HistoryChange::Kind::StartRow:
      DrawNumber(panel, kGamesCells, y0, *DigitStrip1, change.games);
      if (change.bonus == static_cast<int>(SlotMachine::HistoryKind::Big)) panel.Draw(kKindIconX, y0, *HistoryBigIcon);
      if (change.bonus == static_cast<int>(SlotMachine::HistoryKind::Reg)) panel.Draw(kKindIconX, y0, *HistoryRegIcon);
      break;
    case HistoryChange::Kind::Net:
      // A negative net blanks all three cells: that is how a new row's net is cleared.
      DrawNumber(panel, kNetCells, y0, *DigitStrip2, change.net);
      break;
    case HistoryChange::Kind::Advance:
      if (change.scrolled) ScrollUp(*HistoryImage);
      break;
    case HistoryChange::Kind::Redraw: break;
  }
  PaintBox10->Canvas().Draw(0, 0, *HistoryImage);
}
