// The pay lines and the SymSingle rules, from nine-cell pictures of the window.
#include <gtest/gtest.h>

#include "machine/pay_lines.h"
#include "tests/machine/cell_pictures.h"

using cell_pictures::Flags;
using cell_pictures::Picture;

namespace {

// The two cell sets differ: win holds all cells that earned something, drawn only those of a
// complete line of three equal symbols. A lone SymSingle is therefore in win but not in drawn.
struct LineCase {
  const char* what;
  rules::Cells cells;
  int payout;
  bool replay, big_line, reg_line;
  rules::CellFlags win, drawn;
};

void Expect(const LineCase& c) {
  const rules::LineOutcome out = rules::EvaluateLines(c.cells);
  EXPECT_EQ(out.payout, c.payout) << c.what;
  EXPECT_EQ(out.replay, c.replay) << c.what;
  EXPECT_EQ(out.big_line, c.big_line) << c.what;
  EXPECT_EQ(out.reg_line, c.reg_line) << c.what;
  EXPECT_EQ(out.win, c.win) << c.what;
  EXPECT_EQ(out.drawn, c.drawn) << c.what;
}

TEST(PayLines, EachLineWinsWithItsThreeCells) {
  // Pictures give the rows from top to bottom, while cells are numbered reel by reel from the top:
  // 0 to 2 on the left, 3 to 5 in the middle, 6 to 8 on the right. The bottom row is thus 2, 5, 8.
  // In the last case 15 for the top and 8 for the bottom make 23.
  const LineCase cases[] = {
      {"nothing", Picture("XEB", "XEB", "XEB"), 0, false, false, false, {}, {}},
      {"LineBottom, SymPay8", Picture("XEB", "XEB", "EEE"), 8, false, false, false, Flags({2, 5, 8}), Flags({2, 5, 8})},
      {"LineDiagUp, SymPay15", Picture("XEX", "BXB", "XEB"), 15, false, false, false, Flags({2, 4, 6}),
       Flags({2, 4, 6})},
      {"LineCenter, SymReplay", Picture("XEB", "PPP", "XEB"), 0, true, false, false, Flags({1, 4, 7}),
       Flags({1, 4, 7})},
      {"LineDiagDown, SymReg", Picture("RXB", "XRX", "XER"), 15, false, false, true, Flags({0, 4, 8}),
       Flags({0, 4, 8})},
      {"LineTop, SymBig", Picture("BBB", "XEX", "XEX"), 15, false, true, false, Flags({0, 3, 6}), Flags({0, 3, 6})},
      {"two lines add up", Picture("XXX", "BEB", "EEE"), 23, false, false, false, Flags({0, 3, 6, 2, 5, 8}),
       Flags({0, 3, 6, 2, 5, 8})},
  };
  for (const LineCase& c : cases) Expect(c);
}

TEST(PayLines, AReplayDiscardsOnlyWhatTheLinesBeforeItAdded) {
  // A replay sets the payout to 0 when its line is reached, so order decides. LineBottom comes
  // earlier and its 8 is lost, though its cells stay marked; LineTop and rule C1 come later and
  // keep their 8 and 4.
  const LineCase cases[] = {
      {"LineBottom, then the replay", Picture("XEB", "PPP", "EEE"), 0, true, false, false, Flags({1, 4, 7, 2, 5, 8}),
       Flags({1, 4, 7, 2, 5, 8})},
      {"the replay, then LineTop", Picture("EEE", "PPP", "XEB"), 8, true, false, false, Flags({0, 3, 6, 1, 4, 7}),
       Flags({0, 3, 6, 1, 4, 7})},
      {"the replay, then rule C1", Picture("XEB", "PPP", "SEB"), 4, true, false, false, Flags({1, 4, 7, 2}),
       Flags({1, 4, 7})},
  };
  for (const LineCase& c : cases) Expect(c);
}

struct SingleCase {
  const char* rule;
  rules::Cells cells;
  int payout;
  rules::CellFlags win;
  rules::CellFlags drawn;  // three SymSingle on a line also win that line, for 0 medals
};

TEST(PayLines, EachSymSingleRuleAlone) {
  // The A rules need three SymSingle on a line, the B rules two from the left, the C rules one on
  // the left reel. Only the longest match on a line pays: A1 gives 8, not 8 + 6 + 4.
  const SingleCase cases[] = {
      {"A1", Picture("XEB", "XEB", "SSS"), 8, Flags({2, 5, 8}), Flags({2, 5, 8})},
      {"A2", Picture("XES", "XSB", "SEB"), 8, Flags({2, 4, 6}), Flags({2, 4, 6})},
      {"A3", Picture("XEB", "SSS", "XEB"), 6, Flags({1, 4, 7}), Flags({1, 4, 7})},
      {"A4", Picture("SEB", "XSB", "XES"), 8, Flags({0, 4, 8}), Flags({0, 4, 8})},
      {"A5", Picture("SSS", "XEB", "XEB"), 8, Flags({0, 3, 6}), Flags({0, 3, 6})},
      {"B1", Picture("XEB", "XEB", "SSB"), 6, Flags({2, 5}), {}},
      {"B2", Picture("XEB", "XSB", "SEB"), 6, Flags({2, 4}), {}},
      {"B3", Picture("XEB", "SSB", "XEB"), 4, Flags({1, 4}), {}},
      {"B4", Picture("SEB", "XSB", "XEB"), 6, Flags({0, 4}), {}},
      {"B5", Picture("SSB", "XEB", "XEB"), 6, Flags({0, 3}), {}},
      {"C1", Picture("XEB", "XEB", "SEB"), 4, Flags({2}), {}},
      {"C2", Picture("XEB", "SEB", "XEB"), 2, Flags({1}), {}},
      {"C3", Picture("SEB", "XEB", "XEB"), 4, Flags({0}), {}},
  };
  for (const SingleCase& c : cases) {
    const rules::LineOutcome out = rules::EvaluateLines(c.cells);
    EXPECT_EQ(out.payout, c.payout) << c.rule;
    EXPECT_EQ(out.win, c.win) << c.rule;
    EXPECT_EQ(out.drawn, c.drawn) << c.rule;
    // Three SymSingle complete a line, but must not be taken for a replay or a bonus line.
    EXPECT_FALSE(out.replay || out.big_line || out.reg_line) << c.rule;
  }
}

TEST(PayLines, SymSingleRulesCombine) {
  // Rules on different lines add up even when they share a cell: 4 + 2 + 4 = 10 for the left reel,
  // and 6 + 4 + 6 = 16 for the three pairs through the centre. A shared cell is simply marked
  // once. In the last case cell 0 earns 4 beside the line's 8, so it is in win but not in drawn.
  const SingleCase cases[] = {
      {"C1 + C2 + C3: the whole left reel", Picture("SEB", "SEB", "SEB"), 10, Flags({0, 1, 2}), {}},
      {"B2 + B3 + B4 on the left reel", Picture("SEB", "SSB", "SEB"), 16, Flags({0, 1, 2, 4}), {}},
      {"A2 + A3 + A4 share the centre", Picture("SES", "SSS", "SES"), 8 + 6 + 8, Flags({0, 1, 2, 4, 6, 7, 8}),
       Flags({0, 2, 1, 4, 6, 7, 8})},
      {"SymPay8 line + C3 off the line", Picture("SEB", "XEB", "EEE"), 12, Flags({0, 2, 5, 8}), Flags({2, 5, 8})},
  };
  for (const SingleCase& c : cases) {
    const rules::LineOutcome out = rules::EvaluateLines(c.cells);
    EXPECT_EQ(out.payout, c.payout) << c.rule;
    EXPECT_EQ(out.win, c.win) << c.rule;
    EXPECT_EQ(out.drawn, c.drawn) << c.rule;
  }
}

TEST(PayLines, VisibleCellsReadTheReelWindowBottomFirst) {
  // A reel window has seven entries starting at the bottom, of which the first three are visible.
  // The result runs from the top, so each triple comes out reversed, and the SymReg in entries 3
  // to 6 must not appear.
  std::array<std::array<int, 7>, 3> window{};
  window[0] = {SymReplay, SymPay8, SymBig, SymReg, SymReg, SymReg, SymReg};  // bottom, middle, top
  window[2] = {SymPay15, SymSingle, SymReg, 0, 0, 0, 0};
  EXPECT_EQ(rules::VisibleCells(window),
            (rules::Cells{SymBig, SymPay8, SymReplay, 0, 0, 0, SymReg, SymSingle, SymPay15}));
}

TEST(PayLines, AJacGameWinsOnlyWithReplaysInTheCentreRow) {
  // Three replays are needed, and only the centre row counts: the top and bottom rows full of them
  // win nothing, nor do two in the centre, even with a paying line above.
  EXPECT_TRUE(rules::IsJacWin(Picture("XEB", "PPP", "XEB")));
  EXPECT_FALSE(rules::IsJacWin(Picture("PPP", "XEB", "PPP")));
  EXPECT_FALSE(rules::IsJacWin(Picture("XXX", "PPE", "XEB")));
}

}  // namespace
