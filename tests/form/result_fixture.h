#pragma once
// Fixtures for the window's tests of a game's result: games played from a picture of the reels at
// rest through the window's frame loop, and the lamps and cells read back from the window's pixels
// (the test sheet encodes where each pixel came from).
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_observer.h"
#include "layout/sheet_layout.h"
#include "form/unit1.h"
#include "layout/window_layout.h"
#include "machine/symbols.h"
#include "machine/pay_lines.h"
#include "tests/machine/played_games.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

namespace result_fixture {

using played_games::BigLine;
using played_games::Flags;
using played_games::JacWin;
using played_games::NoWin;
using played_games::Picture;
using played_games::Recorder;
using played_games::RegLine;
using played_games::ReplayLine;
using played_games::SymbolOf;

// The reels rest showing these cells, and the game waits for its evaluation.
inline void RestOn(TForm1& f, const rules::Cells& cells) { played_games::RestOn(StateOf(f), cells); }

// One game ending on these cells, as the lever leaves it, evaluated by the frame loop.
inline void Play(testing_support::Machine& m, const rules::Cells& cells) {
  played_games::EndGameOn(StateOf(m.form()), cells);
  m.RunFrame();
}

// Which picture a window pixel was copied from: 'L' the lit (start) one, 'S' the spent one, '?'.
inline char LampLook(testing_support::Machine& m, int x, int y, int x0, int y0, const sheet::Box& lit,
                     const sheet::Box& spent) {
  int sx = 0, sy = 0;
  if (!testing_support::SheetPosition(m.WindowPixel(x, y), sx, sy)) return '?';
  const int dx = x - x0, dy = y - y0;
  if (sx == lit.left + dx && sy == lit.top + dy) return 'L';
  if (sx == spent.left + dx && sy == spent.top + dy) return 'S';
  return '?';
}

// The three JAC-in lamps as shown, e.g. "LLS".
inline std::string BigLamps(testing_support::Machine& m) {
  std::string looks;
  for (int j = 0; j < 3; ++j) {
    const int x = layout::kBigLampsX + (sheet::kBigLampEdges[j] + sheet::kBigLampEdges[j + 1]) / 2;
    looks += LampLook(m, x, layout::kBigLampsY + 12, layout::kBigLampsX, layout::kBigLampsY,
                      sheet::BoxOf(sheet::Picture::BigLampsStart), sheet::BoxOf(sheet::Picture::BigLampsSpent));
  }
  return looks;
}

// The eight JAC lamps as shown, e.g. "LLLLLLLS".
inline std::string JacLamps(testing_support::Machine& m) {
  std::string looks;
  for (int j = 0; j < 8; ++j) {
    const int x = layout::kJacLampsX + (sheet::kJacLampEdges[j] + sheet::kJacLampEdges[j + 1]) / 2;
    looks += LampLook(m, x, layout::kJacLampsY + 12, layout::kJacLampsX, layout::kJacLampsY,
                      sheet::BoxOf(sheet::Picture::JacLampsStart), sheet::BoxOf(sheet::Picture::JacLampsSpent));
  }
  return looks;
}

// Whether a cell of the reels shows lit ('L') or dimmed ('D'): the reel pictures are cut from the
// symbol rows of the sheet, lit symbols in its top 48 rows and dimmed ones in the next 48.
inline char CellLook(testing_support::Machine& m, int cell) {
  const sheet::Box box = layout::ReelBox(cell / 3);
  int sx = 0, sy = 0;
  if (!testing_support::SheetPosition(m.WindowPixel(box.left + 36, box.top + 8 + 48 * (cell % 3) + 24), sx, sy))
    return '?';
  if (sy < 48) return 'L';
  if (sy < 96) return 'D';
  return '?';
}

// All nine cells, in index order, e.g. "DLDDLDDLD".
inline std::string CellLooks(testing_support::Machine& m) {
  std::string looks;
  for (int i = 0; i < 9; ++i) looks += CellLook(m, i);
  return looks;
}

// Which picture the top panel shows: 'F' the flash picture, 'N' the normal one.
inline char TopPanelLook(testing_support::Machine& m) {
  const int x = layout::kTopPanel.left + 100, y = layout::kTopPanel.top + 10;
  int sx = 0, sy = 0;
  if (!testing_support::SheetPosition(m.WindowPixel(x, y), sx, sy)) return '?';
  const sheet::Box flash = sheet::BoxOf(sheet::Picture::TopPanelFlash);
  const sheet::Box normal = sheet::BoxOf(sheet::Picture::TopPanel);
  if (sx == flash.left + 100 && sy == flash.top + 10) return 'F';
  if (sx == normal.left + 100 && sy == normal.top + 10) return 'N';
  return '?';
}

// The glyph of a digit strip that a pixel was copied from: '0'..'9', ' ' for the blank, '?'.
inline char GlyphOf(toolkit::TColor pixel) {
  int sx = 0, sy = 0;
  if (!testing_support::SheetPosition(pixel, sx, sy)) return '?';
  const sheet::Box strip1 = sheet::BoxOf(sheet::Picture::DigitStrip1);
  const sheet::Box strip2 = sheet::BoxOf(sheet::Picture::DigitStrip2);
  const bool in_strip = (sy >= strip1.top && sy < strip1.bottom) || (sy >= strip2.top && sy < strip2.bottom);
  if (!in_strip || sx < strip1.left || sx >= strip1.right) return '?';
  const int glyph = (sx - strip1.left) / sheet::kDigitWidth;
  return glyph == sheet::kBlankGlyph ? ' ' : static_cast<char>('0' + glyph);
}

// The two cells of the bonus counter below the reels, e.g. "30", " 7", "  ".
inline std::string BonusCounter(testing_support::Machine& m) {
  std::string shown;
  for (int x : layout::kBonusCells) shown += GlyphOf(m.WindowPixel(x + 7, layout::kDigitBandTop + 10));
  return shown;
}

// The two payout cells.
inline std::string PayoutShown(testing_support::Machine& m) {
  std::string shown;
  for (int x : layout::kPayoutCells) shown += GlyphOf(m.WindowPixel(x + 7, layout::kDigitBandTop + 10));
  return shown;
}

// A row of the bonus history panel: its game count, its mark ('B', 'R' or ' ') and its net.
struct HistoryLine {
  std::string games, net;
  char mark = '?';
};

inline HistoryLine HistoryRowShown(TForm1& f, int row) {
  const toolkit::Surface& panel = f.HistoryImage->Pixels();
  const int y0 = 22 * row + 3;
  HistoryLine line;
  for (int x : {3, 18, 33, 48}) line.games += GlyphOf(panel.Pixel(x + 7, y0 + 10));
  for (int x : {95, 110, 125}) line.net += GlyphOf(panel.Pixel(x + 7, y0 + 10));
  int sx = 0, sy = 0;
  line.mark = ' ';
  if (testing_support::SheetPosition(panel.Pixel(65 + 13, y0 + 10), sx, sy)) {
    if (sheet::BoxOf(sheet::Picture::HistoryBigIcon).top + 10 == sy) line.mark = 'B';
    if (sheet::BoxOf(sheet::Picture::HistoryRegIcon).top + 10 == sy) line.mark = 'R';
  }
  return line;
}

inline MachineConfig Observed(MachineObserver& observer) {
  MachineConfig config;
  config.observer = &observer;
  return config;
}

}  // namespace result_fixture
