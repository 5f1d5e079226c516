// The cabinet face: marquee housing, lamp band, the dark reel glass, the control deck, the pay table,
// the digit windows and, right of the cabinet, the data panel. Window coordinates throughout.
#include "layout/window_layout.h"
#include "machine/symbols.h"
#include "tools/sheet/paint.h"
#include "tools/sheet/pieces.h"

namespace gen {

namespace {

constexpr double kCabinetRight = layout::kClientWidth;
constexpr double kPanelLeft = layout::kDataPanelLeft;
// Shared by the body, the counter band, the edge strip and the data panel, so that they all end on
// the same bottom line.
constexpr double kHeight = 440;

const Rgb kGold = Hex(0xE8C25A);
const Rgb kCaption = Hex(0xF2E6C8);

void DrawBody(cairo_t* cr) {
  SetLinear(cr, 0, 0, 0, kHeight,
            {{0, Hex(0x3A2160)}, {0.45, Hex(0x24133F)}, {0.75, Hex(0x1B0E30)}, {1, Hex(0x120922)}});
  cairo_rectangle(cr, 0, 0, kCabinetRight, kHeight);
  cairo_fill(cr);
  // Sheen down the sides of the cabinet.
  SetLinear(cr, 0, 0, kCabinetRight, 0,
            {{0, Hex(0xFFFFFF), 0.10}, {0.06, Hex(0xFFFFFF), 0}, {0.94, Hex(0xFFFFFF), 0}, {1, Hex(0x000000), 0.25}});
  // cairo_fill clears the path, so the rectangle is laid again for the sheen. White fades out over
  // the left 6% and black comes in over the right 6%.
  cairo_rectangle(cr, 0, 0, kCabinetRight, kHeight);
  cairo_fill(cr);
}

void DrawMarqueeHousing(cairo_t* cr) {
  const sheet::Box& top = layout::kTopPanel;
  // The bezel is 3 units larger on each side and goes first; the picture then covers its middle
  // and leaves the rim showing.
  ChromeBezel(cr, top.left - 3, top.top - 3, top.Width() + 6, top.Height() + 6, 5);
  DrawPictureAt(cr, sheet::Picture::TopPanel, top.left, top.top);
}

void DrawLampBand(cairo_t* cr) {
  RoundedRect(cr, 6, 44, 308, 31, 4);
  SetLinear(cr, 0, 44, 0, 75, {{0, Hex(0x0B0614)}, {1, Hex(0x1A0F2A)}});
  // Keeps the path, so the gold outline follows exactly the shape just filled.
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  CentredText(cr, "JAC", Font::SansBold, 11, 29.5, 55, kGold);
  CentredText(cr, "GAME", Font::SansBold, 8, 29.5, 66, kCaption);
  CentredText(cr, "JAC IN", Font::SansBold, 10, 231, 55, kGold);
  CentredText(cr, "BONUS", Font::SansBold, 8, 231, 66, kCaption);
  DrawPictureAt(cr, sheet::Picture::JacLampsSpent, layout::kJacLampsX, layout::kJacLampsY);
  DrawPictureAt(cr, sheet::Picture::BigLampsSpent, layout::kBigLampsX, layout::kBigLampsY);
}

// A small triangle marking where a pay line enters the reel window; `dir` +1 points right.
void PayLineMark(cairo_t* cr, double x, double y, double dir, Rgb colour) {
  // The base is 8 units tall at x and the tip lies 6 units further in the direction of dir.
  cairo_move_to(cr, x, y - 4);
  cairo_line_to(cr, x + 6 * dir, y);
  cairo_line_to(cr, x, y + 4);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void DrawReelGlass(cairo_t* cr) {
  // The glass is measured from the outer frames of the first and last reels, so it follows the
  // layout when the reels move.
  const sheet::Box first = layout::ReelFrame(0);
  const sheet::Box last = layout::ReelFrame(2);
  const double left = first.left - 10, right = last.right + 10;
  const double top = first.top - 8, bottom = first.bottom + 2;
  ChromeBezel(cr, left - 2, top - 2, right - left + 4, bottom - top + 4, 8);
  RoundedRect(cr, left, top, right - left, bottom - top, 6);
  SetLinear(cr, 0, top, 0, bottom, {{0, Hex(0x0C0A12)}, {0.5, Hex(0x050408)}, {1, Hex(0x0C0A12)}});
  // The path is kept for the reflection, which must fill the same rounded shape.
  cairo_fill_preserve(cr);
  // A faint diagonal reflection on the glass.
  SetLinear(cr, left, top, left + 120, top + 120,
            {{0, Hex(0xFFFFFF), 0}, {0.45, Hex(0xFFFFFF), 0.07}, {0.6, Hex(0xFFFFFF), 0}});
  cairo_fill(cr);

  // Pay lines: the centre line (1), top and bottom (2), the diagonals (3) at the corners.
  const sheet::Box reel = layout::ReelBox(0);
  // The rows are 48 units apart, the height of a symbol cell, so the three centres lie 32, 80 and
  // 128 below the reel box's top.
  const double row_top = reel.top + 8 + 24, row_mid = row_top + 48, row_bottom = row_mid + 48;
  const Rgb one = Hex(0xFF4040), two = Hex(0xFFB020), three = Hex(0x40E060);
  // The marks fit in the 10-unit margin beside the reels: on the left the base is 2 units inside
  // the glass and the tip 8, which stops 2 short of the reel frame.
  const double lx = left + 2, rx = right - 2;
  for (double y : {row_top, row_bottom}) {
    PayLineMark(cr, lx, y, 1, two);
    PayLineMark(cr, rx, y, -1, two);
  }
  PayLineMark(cr, lx, row_mid, 1, one);
  PayLineMark(cr, rx, row_mid, -1, one);
  // Moved 18 units outwards from the outer rows: marks reach only 4 units up and down, so these
  // stay clear of the row marks.
  for (double y : {row_top - 18, row_bottom + 18}) {
    PayLineMark(cr, lx, y, 1, three);
    PayLineMark(cr, rx, y, -1, three);
  }
}

void DrawDeck(cairo_t* cr) {
  // The bet ledge under the reels, then the deck carrying the lever and the buttons.
  SetLinear(cr, 0, 253, 0, 267, {{0, Hex(0x4A3A66)}, {1, Hex(0x2A1E40)}});
  cairo_rectangle(cr, 4, 253, 312, 14);
  cairo_fill(cr);
  TextAt(cr, "MAX BET 3", Font::SansBold, 8, 200, 262.5, kCaption);
  TextAt(cr, "MEDAL", Font::SansBold, 8, 14, 262.5, kCaption);
  RoundedRect(cr, 48, 256, 60, 6, 3);
  SetColour(cr, Hex(0x000000));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x9A9AA8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // The clip rounds the deck's corners, and the move puts its top at 0 for FillDeck. Both must be
  // undone before the pictures below, which are placed in window coordinates.
  cairo_save(cr);
  RoundedRect(cr, 3, kDeckTop, 314, kDeckBottom - kDeckTop, 6);
  cairo_clip(cr);
  cairo_translate(cr, 0, kDeckTop);
  FillDeck(cr, 0, kCabinetRight, kDeckBottom - kDeckTop);
  cairo_restore(cr);
  SetColour(cr, Hex(0xFFFFFF), 0.35);
  cairo_move_to(cr, 8, 268.5);
  cairo_line_to(cr, 312, 268.5);
  cairo_stroke(cr);

  // The controls come after the deck fill, which would otherwise paint over them.
  DrawPictureAt(cr, sheet::Picture::BetLampRest, layout::kBetLampX, layout::kBetLampY);
  DrawPictureAt(cr, sheet::Picture::Lever, layout::kLever.left, layout::kLever.top);
  for (const sheet::Box& b : layout::kStopButtons) DrawPictureAt(cr, sheet::Picture::StopButton, b.left, b.top);
  DrawPictureAt(cr, sheet::Picture::DataButton, layout::kDataButton.left, layout::kDataButton.top);
}

}  // namespace

void FillDeck(cairo_t* cr, double deck_top, double w, double h) {
  // The gradient spans the whole deck from deck_top, whatever part w x h covers. A caller whose
  // origin lies 20 units below the deck's top passes -20 and gets shades that match the deck
  // around it.
  SetLinear(cr, 0, deck_top, 0, deck_top + (kDeckBottom - kDeckTop),
            {{0, Hex(0xC9CCD6)}, {0.08, Hex(0x6E7282)}, {0.5, Hex(0x3C3F4C)}, {1, Hex(0x22242C)}});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

namespace {

// One row of the pay table: the symbols as they line up, then what they pay.
void PayRow(cairo_t* cr, double x, double y, int code, int count, const char* pays) {
  // A 72 x 48 symbol cell becomes 24 x 16, the size of the clip; cells are set 25 apart, which
  // leaves a gap of 1.
  constexpr double kScale = 1.0 / 3.0;
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x + i * 25, y);
    cairo_rectangle(cr, 0, 0, 24, 16);
    cairo_clip(cr);
    cairo_scale(cr, kScale, kScale);
    DrawSymbolCell(cr, code);
    cairo_restore(cr);
  }
  // Centred at a fixed distance from the row's start, whatever the count, so the payouts line up
  // in a column; three cells end at x + 74.
  CentredText(cr, pays, Font::SansBold, 10, x + 108, y + 8.5, Hex(0xFFF0A0));
}

void DrawPayTable(cairo_t* cr) {
  RoundedRect(cr, 6, 318, 308, 72, 5);
  SetLinear(cr, 0, 318, 0, 390, {{0, Hex(0x1A0D2E)}, {1, Hex(0x0B0616)}});
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The divider between the two columns, with the outline's line width still in effect. It runs
  // from the top of the first row at 323 to the bottom of the last, 369 + 16 = 385.
  SetColour(cr, kGold, 0.35);
  cairo_move_to(cr, 160.5, 323);
  cairo_line_to(cr, 160.5, 385);
  cairo_stroke(cr);
  PayRow(cr, 12, 323, SymBig, 3, "BIG");
  PayRow(cr, 12, 346, SymReg, 3, "REG");
  PayRow(cr, 12, 369, SymReplay, 3, "REPLAY");
  PayRow(cr, 166, 323, SymPay15, 3, "15");
  PayRow(cr, 166, 346, SymPay8, 3, "8");
  // One symbol is enough here, so the row has a single cell ending at x 190; the caption that
  // follows uses the room left by the other two.
  PayRow(cr, 166, 369, SymSingle, 1, "2-8");
  TextAt(cr, "LEFT REEL", Font::Sans, 8, 196, 380, kCaption);
}

// A black digit window with a thin bezel; the counters draw their digits inside.
void DigitWindow(cairo_t* cr, int left, int cells) {
  // The bezel is a filled shape 2 units larger on each side, and the black rectangle drawn over it
  // leaves only the rim. The cells are taken to stand side by side from left.
  const double top = layout::kDigitBandTop;
  RoundedRect(cr, left - 2, top - 2, cells * sheet::kDigitWidth + 4, sheet::kDigitHeight + 4, 2);
  SetColour(cr, Hex(0x8C8FA0));
  cairo_fill(cr);
  SetColour(cr, Hex(0x000000));
  cairo_rectangle(cr, left, top, cells * sheet::kDigitWidth, sheet::kDigitHeight);
  cairo_fill(cr);
}

void DrawCounterBand(cairo_t* cr) {
  SetLinear(cr, 0, 392, 0, kHeight, {{0, Hex(0x120A20)}, {1, Hex(0x08050E)}});
  cairo_rectangle(cr, 3, 392, 314, kHeight - 392);
  cairo_fill(cr);

  // The medal tray where the payout medal spins.
  const sheet::Box& medal = layout::kPayoutMedal;
  RoundedRect(cr, medal.left - 2, medal.top - 2, medal.Width() + 4, medal.Height() + 4, 4);
  SetColour(cr, Hex(0x8C8FA0));
  cairo_fill(cr);
  SetColour(cr, Hex(0x000000));
  cairo_rectangle(cr, medal.left, medal.top, medal.Width(), medal.Height());
  cairo_fill(cr);

  // Each window starts at its counter's first cell, and the count must match the digits that the
  // layout gives it.
  DigitWindow(cr, layout::kPayoutCells[0], 2);
  DigitWindow(cr, layout::kBonusCells[0], 2);
  DigitWindow(cr, layout::kCreditCells[0], 4);
  // The middle of the digit band, so that captions beside the windows line up with the digits; the
  // two-line caption is spread around it.
  const double mid = layout::kDigitBandTop + sheet::kDigitHeight / 2.0;
  CentredText(cr, "PAY", Font::SansBold, 10, layout::kPayoutCells[0] - 18, mid, kCaption);
  CentredText(cr, "BONUS", Font::SansBold, 9, layout::kBonusCells[1] + 15 + 22, mid - 4, kCaption);
  CentredText(cr, "GAME", Font::SansBold, 9, layout::kBonusCells[1] + 15 + 22, mid + 6, kCaption);
  CentredText(cr, "CREDIT", Font::SansBold, 10, layout::kCreditCells[0] + 30, layout::kDigitBandTop - 9, kCaption);
}

void DrawCabinetEdge(cairo_t* cr) {
  // The gradient runs across the gap between cabinet and panel only, so it needs kPanelLeft to be
  // greater than kCabinetRight.
  SetLinear(cr, kCabinetRight, 0, kPanelLeft, 0, {{0, Hex(0x000000)}, {1, Hex(0x15151C)}});
  cairo_rectangle(cr, kCabinetRight, 0, kPanelLeft - kCabinetRight, kHeight);
  cairo_fill(cr);
}

void DrawDataPanel(cairo_t* cr) {
  // The panel's fill ends at x 485; both titles are centred on half of this width.
  const double w = 485 - kPanelLeft;
  SetLinear(cr, 0, 0, 0, kHeight, {{0, Hex(0x132038)}, {0.5, Hex(0x0B1424)}, {1, Hex(0x070C16)}});
  cairo_rectangle(cr, kPanelLeft, 0, w, kHeight);
  cairo_fill(cr);
  CentredText(cr, "DATA COUNTER", Font::SansBold, 13, kPanelLeft + w / 2, 17, Hex(0xFFFFFF));
  CentredText(cr, "データカウンター", Font::Japanese, 10, kPanelLeft + w / 2, 33, Hex(0x9FC4FF));
  SetColour(cr, Hex(0x4A78C8));
  cairo_set_line_width(cr, 1);
  // Half a unit in, and one unit less in width, so that the 1-unit outline covers whole pixels and
  // stays within the history panel's left and right edges.
  RoundedRect(cr, kPanelLeft + 0.5, 45.5, layout::kHistoryPanel.Width() - 1, 86, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, kPanelLeft + 3, 90.5);
  cairo_line_to(cr, layout::kHistoryPanel.right - 3, 90.5);
  cairo_stroke(cr);
}

}  // namespace

// Painted from back to front: the body covers the whole cabinet, so it must come first. Colour and
// line width carry over from one step to the next, so a step that strokes sets its own. The second
// argument is ignored.
void DrawBackground(cairo_t* cr, int) {
  DrawBody(cr);
  DrawMarqueeHousing(cr);
  DrawLampBand(cr);
  DrawReelGlass(cr);
  DrawDeck(cr);
  DrawPayTable(cr);
  DrawCounterBand(cr);
  DrawCabinetEdge(cr);
  DrawDataPanel(cr);
}

}  // namespace gen
