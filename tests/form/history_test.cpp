// The bonus history panel: rows filled top-down, the panel scrolling from the tenth bonus on.
#include <gtest/gtest.h>

#include "layout/window_layout.h"
#include "tests/form/digit_glyphs.h"
#include "tests/support/machine.h"

using digit_glyphs::CellsAt;
using testing_support::Machine;

namespace {

// Draws bonuses into the history panel through the machine's UpdateHistory and reads the result
// back as pixels of the panel's image. StartBonus makes the three calls of a bonus start; Shown
// and ShowsIcon then turn one row back into digit cells and a kind mark, both placed by RowTop.
// The tests compare these with the row number kept in the state, and the last one compares the
// image with the window.
constexpr int kGamesCells[4] = {3, 18, 33, 48};
constexpr int kNetCells[3] = {95, 110, 125};

class History : public ::testing::Test {
 protected:
  History() : f(m.form()) {}

  // What a bonus start writes: advance, the row's games and kind, then the net cleared.
  void StartBonus(int games, int kind) {
    // The row advances first because the two calls after it write into the current row; a net of
    // -1 leaves its net cells blank.
    ProceduresOf(MachineOf(f)).UpdateHistory(2, 0, 0, 0);
    ProceduresOf(MachineOf(f)).UpdateHistory(0, games, kind, 0);
    ProceduresOf(MachineOf(f)).UpdateHistory(1, 0, 0, -1);
  }

  toolkit::TColor PanelPixel(int x, int y) { return f.HistoryImage->Pixels().Pixel(x, y); }
  // Rows lie 22 pixels apart below a margin of 3, so row 8 starts at 22 * 8 + 3 = 179.
  int RowTop(int row) { return 22 * row + 3; }
  // Each cell reads as 1 for games or 2 for the net, a colon, then the digit or a blank.
  template <size_t N>
  std::string Shown(const int (&xs)[N], int row) {
    return CellsAt([this](int x, int y) { return PanelPixel(x, y); }, xs, RowTop(row));
  }
  // The sheet position of the kind mark of a row.
  bool ShowsIcon(int row, sheet::Picture icon) {
    // Only the mark's top left pixel is looked up: its colour gives back the sheet position it was
    // cut from.
    int x = 0, y = 0;
    return testing_support::SheetPosition(PanelPixel(65, RowTop(row)), x, y) && x == sheet::BoxOf(icon).left &&
           y == sheet::BoxOf(icon).top;
  }

  // The form reference is taken from m, so m has to be declared before it.
  Machine m;
  TForm1& f;
};

TEST_F(History, TheFirstBonusTakesTheTopRow) {
  StartBonus(57, 0);
  EXPECT_EQ(StateOf(f).HistoryRow, 0);
  EXPECT_TRUE(StateOf(f).HistoryStarted);
  EXPECT_EQ(Shown(kGamesCells, 0), "1:  1:  1:5 1:7");
  EXPECT_TRUE(ShowsIcon(0, sheet::Picture::HistoryBigIcon));
  EXPECT_EQ(Shown(kNetCells, 0), "2:  2:  2: ");
}

TEST_F(History, TheNetShowsOnlyWhenItIsNotNegative) {
  StartBonus(1234, 1);
  const struct {
    int net;
    const char* shown;
  } cases[] = {
      {-1, "2:  2:  2: "}, {-15, "2:  2:  2: "}, {0, "2:  2:  2:0"}, {105, "2:1 2:0 2:5"}, {42, "2:  2:4 2:2"}};
  // No call here advances the row, so each amount overwrites the last; 42 after 105 shows that the
  // old hundreds digit is erased.
  for (const auto& c : cases) {
    ProceduresOf(MachineOf(f)).UpdateHistory(1, 0, 0, c.net);
    EXPECT_EQ(Shown(kNetCells, 0), c.shown) << c.net;
  }
  EXPECT_EQ(Shown(kGamesCells, 0), "1:1 1:2 1:3 1:4");
  EXPECT_TRUE(ShowsIcon(0, sheet::Picture::HistoryRegIcon));
}

TEST_F(History, NineBonusesFillTheRowsTopDown) {
  for (int n = 1; n <= 9; ++n) StartBonus(n, n % 2);
  EXPECT_EQ(StateOf(f).HistoryRow, 8);
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(Shown(kGamesCells, row), "1:  1:  1:  1:" + std::to_string(row + 1)) << "row " << row;
    EXPECT_TRUE(ShowsIcon(row, (row + 1) % 2 ? sheet::Picture::HistoryRegIcon : sheet::Picture::HistoryBigIcon));
  }
}

TEST_F(History, FromTheTenthBonusThePanelScrollsAndShowsTheLastNine) {
  for (int n = 1; n <= 12; ++n) {
    StartBonus(n, 0);
    ProceduresOf(MachineOf(f)).UpdateHistory(1, 0, 0, n);
  }
  EXPECT_EQ(StateOf(f).HistoryRow, 8);
  for (int row = 0; row < 9; ++row) {
    // Twelve bonuses in nine rows push out the first three, so row 0 shows bonus 4 and row 8 bonus
    // 12.
    const int bonus = row + 4;
    const std::string digits = bonus < 10 ? "1:  1:" + std::to_string(bonus)
                                          : "1:" + std::to_string(bonus / 10) + " 1:" + std::to_string(bonus % 10);
    EXPECT_EQ(Shown(kGamesCells, row), "1:  1:  " + digits) << "row " << row;
  }
  // The new bottom row was cleared inside the silver border before it was written.
  EXPECT_EQ(PanelPixel(92, RowTop(8) + 5), toolkit::clBlack);
  EXPECT_EQ(PanelPixel(1, RowTop(8) + 5), toolkit::clBlack);
  EXPECT_EQ(PanelPixel(140, RowTop(8) + 5), toolkit::clBlack);
  EXPECT_EQ(PanelPixel(0, RowTop(8) + 5), toolkit::clSilver);
  EXPECT_EQ(PanelPixel(141, RowTop(8) + 5), toolkit::clSilver);
  EXPECT_EQ(PanelPixel(70, 0), toolkit::clSilver);
  EXPECT_EQ(PanelPixel(70, 203), toolkit::clSilver);
}

TEST_F(History, ThePanelShowsTheImageOnceTheDataPanelIsOpen) {
  StartBonus(3, 0);  // while the panel is hidden
  f.PaintBox8MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0);
  m.app().ProcessMessages();  // the repaint of the widened window
  const sheet::Box& panel = layout::kHistoryPanel;
  for (int y = 0; y < panel.Height(); y += 3)
    for (int x = 0; x < panel.Width(); x += 3)
      ASSERT_EQ(m.WindowPixel(panel.left + x, panel.top + y), PanelPixel(x, y)) << x << "," << y;
  StartBonus(4, 1);  // drawn at once while the panel is shown
  // No messages are processed before this check, so the row must reach the window within
  // StartBonus itself.
  EXPECT_EQ(m.WindowPixel(panel.left + 65, panel.top + RowTop(1)), PanelPixel(65, RowTop(1)));
}

}  // namespace
