// The credit, payout and bonus game counters below the reels.
#include <gtest/gtest.h>

#include "layout/window_layout.h"
#include "tests/form/digit_glyphs.h"
#include "tests/support/machine.h"

using digit_glyphs::CellsAt;
using testing_support::Machine;

namespace {

// Each test writes the state, calls one draw method and reads the digits back from the window's
// pixels, so no game has to be played. In the expected texts a cell is its strip's number, a
// colon, then the digit or a blank.
class Counters : public ::testing::Test {
 protected:
  Counters() : f(m.form()) {}
  template <size_t N>
  std::string Shown(const int (&xs)[N]) {
    return CellsAt([this](int x, int y) { return m.WindowPixel(x, y); }, xs, layout::kDigitBandTop);
  }
  Machine m;
  TForm1& f;
};

// Zeros after the first digit stay, so 1000 fills all four cells, and 0 still shows one 0 in the
// last.
TEST_F(Counters, CreditsBlankOnlyTheirLeadingZeros) {
  const struct {
    int credits;
    const char* shown;
  } cases[] = {
      {7, "2:  2:  2:  2:7"},    {999, "2:  2:9 2:9 2:9"}, {1000, "2:1 2:0 2:0 2:0"},
      {9999, "2:9 2:9 2:9 2:9"}, {0, "2:  2:  2:  2:0"},   {360, "2:  2:3 2:6 2:0"},
  };
  for (const auto& c : cases) {
    StateOf(f).Credits = c.credits;
    f.DrawCredits();
    EXPECT_EQ(Shown(layout::kCreditCells), c.shown) << c.credits;
  }
}

// The strip number tells the two blanks apart: 99 takes both cells from strip 1, while the leading
// blank of 7 comes from strip 2.
TEST_F(Counters, ThePayoutIsBlankAt99WithTheFirstStripsBlank) {
  const struct {
    int payout;
    const char* shown;
  } cases[] = {{99, "1:  1: "}, {0, "2:  2:0"}, {15, "2:1 2:5"}, {7, "2:  2:7"}, {10, "2:1 2:0"}};
  for (const auto& c : cases) {
    StateOf(f).LastPayout = c.payout;
    f.DrawPayout();
    EXPECT_EQ(Shown(layout::kPayoutCells), c.shown) << c.payout;
  }
}

// JAC games left go before BIG games left, whatever the wins: with 0 wins, 3 JAC games and 9 BIG
// games the counter shows 3.
TEST_F(Counters, TheBonusCounterShowsTheGamesOfTheRunningPart) {
  const struct {
    const char* what;
    bool big, reg;
    int big_games, jac_wins, jac_games;
    const char* shown;
  } cases[] = {
      {"no bonus", false, false, 30, 0, 0, "1:  1: "},
      {"BIG ordinary games", true, false, 30, 0, 0, "1:3 1:0"},
      {"JAC series in BIG: games, not wins", true, false, 21, 8, 12, "1:1 1:2"},
      {"series ended inside BIG", true, false, 5, 0, 0, "1:  1:5"},
      {"REG series", false, true, 0, 2, 7, "1:  1:7"},
      {"last JAC win spent, games left", true, false, 9, 0, 3, "1:  1:3"},
  };
  for (const auto& c : cases) {
    StateOf(f).Bonus.big_active = c.big;
    StateOf(f).Bonus.reg_active = c.reg;
    StateOf(f).Bonus.big_games_left = c.big_games;
    StateOf(f).Bonus.jac_wins_left = c.jac_wins;
    StateOf(f).Bonus.jac_games_left = c.jac_games;
    f.DrawBonusCounter();
    EXPECT_EQ(Shown(layout::kBonusCells), c.shown) << c.what;
  }
}

}  // namespace
