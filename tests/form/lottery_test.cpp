// The role lottery at the form: the timer's free-running value, and the roles and notice level the
// lever draws from the form's state, in the generator's order.
#include <gtest/gtest.h>

#include "machine/lottery.h"
#include "tests/machine/forced_draws.h"
#include "tests/support/machine.h"

using forced_draws::StateAfter;
using forced_draws::StateDrawing;

namespace {

const RoleFlags kBig{.big = true};
const RoleFlags kReg{.reg = true};

class FormLottery : public ::testing::Test {
 protected:
  testing_support::Machine m;
  // Bound to the form inside m, so m has to stay declared first: members are initialized in
  // declaration order.
  TForm1& f = m.form();
};

TEST_F(FormLottery, TimerRedrawsTheLotteryValue) {
  // The draw is 239 plus a multiple of 240, so the 239 expected below is its remainder modulo 240,
  // the highest that range has.
  StateOf(f).Random.SetState(StateDrawing(239 + 240 * 1000));
  f.Timer1Timer(f.Timer1.get());
  EXPECT_EQ(StateOf(f).LotteryValue, 239);
}

TEST_F(FormLottery, BonusWonAtTheLeverAlreadyGetsTheBonusNotice) {
  StateOf(f).LotteryValue = 235;
  StateOf(f).Flags.single = true;  // left from the last game
  // The stale count and level differ from the results expected below, so a lever that left them
  // alone would fail.
  StateOf(f).NoticeCount = 2;
  StateOf(f).NoticeLevel = 1;
  StateOf(f).Random.SetState(StateDrawing(3));  // the notice draw, RandomInt(24)
  MachineOf(f).RunRoleLottery();
  MachineOf(f).ChooseNoticeLevel();
  EXPECT_EQ(f.Machine().Flags, kBig);
  EXPECT_EQ(StateOf(f).NoticeLevel, 3);
  EXPECT_EQ(StateOf(f).NoticeCount, 0);
  // Just one draw is used up, the notice's: a lottery value of 235 wins BIG without a draw of its
  // own.
  EXPECT_EQ(StateOf(f).Random.State(), StateAfter(StateDrawing(3), 1));
}

TEST_F(FormLottery, RegDrawAndNoticeDrawComeInOrder) {
  StateOf(f).LotteryValue = 115;
  const uint64_t start = StateDrawing(2);  // RandomInt(3) = 2: REG won
  StateOf(f).Random.SetState(start);
  // A second generator replays the draws from the same state, so a change in their order or number
  // shows up in the final state.
  RandomGenerator expected;
  expected.SetState(start);
  expected.RandomInt(3);
  const int notice_draw = expected.RandomInt(24);
  MachineOf(f).RunRoleLottery();
  MachineOf(f).ChooseNoticeLevel();
  EXPECT_EQ(f.Machine().Flags, kReg);
  // Notice draws 0 to 3 of the 24 give level 3, the others level 0.
  EXPECT_EQ(StateOf(f).NoticeLevel, notice_draw < 4 ? 3 : 0);
  EXPECT_EQ(StateOf(f).Random.State(), expected.State());
}

TEST_F(FormLottery, NoNoticeDuringBonuses) {
  for (int jac_wins : {0, 8}) {
    StateOf(f).Bonus.big_active = true;
    StateOf(f).Bonus.jac_wins_left = jac_wins;
    // Set again on each pass, since both passes share one machine and the first leaves zeros
    // behind.
    StateOf(f).NoticeLevel = 3;
    StateOf(f).NoticeCount = 1;
    MachineOf(f).RunRoleLottery();
    MachineOf(f).ChooseNoticeLevel();
    EXPECT_EQ(StateOf(f).NoticeLevel, 0);
    EXPECT_EQ(StateOf(f).NoticeCount, 0);
  }
}

}  // namespace
