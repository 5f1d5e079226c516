// An ordinary game's decisions: a bonus line starts its bonus only with its flag held, and the
// JAC-in game of a BIG pays eight whatever the lines added.
#include <gtest/gtest.h>

#include "machine/medals.h"
#include "machine/result.h"
#include "tests/machine/cell_pictures.h"

namespace {

using cell_pictures::Picture;

// The cells, flags and big_active go into the evaluation; payout, replay, big_after and reg_after
// are what must come out of it.
struct ResultCase {
  const char* what;
  rules::Cells cells;
  RoleFlags flags;
  bool big_active;
  int payout;
  bool replay, big_after, reg_after;
};

TEST(OrdinaryResult, BonusStartsAndTheJacInPayout) {
  // Flags not named here are false, so each set holds at most one bonus.
  const RoleFlags none{}, big{.big = true}, reg{.reg = true};
  // The row for a REG line without its flag holds the BIG flag instead, which shows that the other
  // bonus's flag starts nothing. In the two JAC-in rows the BIG must still be active afterwards,
  // and the SymSingle in the left reel's top cell must leave the payout at exactly 8.
  const ResultCase cases[] = {
      {"BIG line with its flag", Picture("XEB", "BBB", "XEB"), big, false, 15, false, true, false},
      {"BIG line without its flag is paid only", Picture("XEB", "BBB", "XEB"), none, false, 15, false, false, false},
      {"REG line with its flag", Picture("XEB", "RRR", "XEB"), reg, false, 15, false, false, true},
      {"REG line without its flag", Picture("XEB", "RRR", "XEB"), big, false, 15, false, false, false},
      {"replay outside a bonus pays nothing", Picture("XEB", "PPP", "XEB"), none, false, 0, true, false, false},
      {"JAC-in of a BIG pays eight", Picture("XEB", "PPP", "XEB"), none, true, 8, true, true, false},
      {"JAC-in beside a SymSingle still pays eight", Picture("SEB", "PPP", "XEB"), none, true, 8, true, true, false},
  };
  for (const ResultCase& c : cases) {
    // The last argument is false in every row, so the table covers only that setting.
    const result::Ordinary out = result::EvaluateOrdinary(c.cells, c.flags, c.big_active, false);
    EXPECT_EQ(out.payout, c.payout) << c.what;
    EXPECT_EQ(out.replay, c.replay) << c.what;
    EXPECT_EQ(out.big_active, c.big_after) << c.what;
    EXPECT_EQ(out.reg_active, c.reg_after) << c.what;
  }
}

TEST(Medals, BetsAndTheEndsOfARun) {
  EXPECT_EQ(medals::Bet(false, false), 3);
  EXPECT_EQ(medals::Bet(false, true), 1);
  EXPECT_EQ(medals::Bet(true, false), 0);
  // With false as the second argument the limit lies between 2 and 3 medals, matching the ordinary
  // bet of 3; with true, even 0 medals are enough.
  EXPECT_TRUE(medals::CanBet(3, false));
  EXPECT_FALSE(medals::CanBet(2, false));
  EXPECT_TRUE(medals::CanBet(0, true));
  EXPECT_TRUE(medals::IsGameOver(2, false));
  EXPECT_FALSE(medals::IsGameOver(2, true));
  // The two counts are tested apart, not added: 9998 and 9998 together far exceed 9999 and still
  // do not complete the run, while 9999 in either place does.
  EXPECT_FALSE(medals::IsRunComplete(9998, 9998));
  EXPECT_TRUE(medals::IsRunComplete(9999, 0));
  EXPECT_TRUE(medals::IsRunComplete(0, 9999));
}

}  // namespace
