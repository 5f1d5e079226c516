// The role lottery at play: the timer's free-running value, and the roles and notice level the
// lever draws from the machine's state, in the generator's order.
#include <gtest/gtest.h>

#include "machine/lottery.h"
#include "tests/machine/forced_draws.h"
#include "tests/support/quiet_machine.h"

using forced_draws::StateAfter;
using forced_draws::StateDrawing;

namespace {

const RoleFlags kBig{.big = true};
const RoleFlags kReg{.reg = true};

// The fixture is built anew for each test, so no state carries over. The reference f is bound from
// m, so m must stay declared before it.
class RoleDraw : public ::testing::Test {
 protected:
  testing_support::QuietMachine m;
  SlotMachine& f = m.machine();
};

TEST_F(RoleDraw, TimerRedrawsTheLotteryValue) {
  // The raw draw is 240239, which leaves 239 modulo 240, the highest lottery value; a missing
  // reduction would show at once.
  StateOf(f).Random.SetState(StateDrawing(239 + 240 * 1000));
  f.LotteryTimerTick();
  EXPECT_EQ(StateOf(f).LotteryValue, 239);
}

TEST_F(RoleDraw, BonusWonAtTheLeverAlreadyGetsTheBonusNotice) {
  // The value 235 wins BIG without a draw of its own, so the forced 3 is left for the notice.
  StateOf(f).LotteryValue = 235;
  StateOf(f).Flags.single = true;  // left from the last game
  StateOf(f).NoticeCount = 2;
  StateOf(f).NoticeLevel = 1;
  StateOf(f).Random.SetState(StateDrawing(3));  // the notice draw, RandomInt(24)
  ProceduresOf(f).RunRoleLottery();
  ProceduresOf(f).ChooseNoticeLevel();
  EXPECT_EQ(f.State().Flags, kBig);
  EXPECT_EQ(StateOf(f).NoticeLevel, 3);
  EXPECT_EQ(StateOf(f).NoticeCount, 0);
  // One step in all: the notice draw is the only one made.
  EXPECT_EQ(StateOf(f).Random.State(), StateAfter(StateDrawing(3), 1));
}

TEST_F(RoleDraw, RegDrawAndNoticeDrawComeInOrder) {
  StateOf(f).LotteryValue = 115;
  const uint64_t start = StateDrawing(2);  // RandomInt(3) = 2: REG won
  StateOf(f).Random.SetState(start);
  RandomGenerator expected;
  expected.SetState(start);
  // The same two draws are repeated in the expected order. The final state proves only their
  // number, since a draw advances the generator alike whatever its bound; the flags and the notice
  // level prove which draw went where.
  expected.RandomInt(3);
  const int notice_draw = expected.RandomInt(24);
  ProceduresOf(f).RunRoleLottery();
  ProceduresOf(f).ChooseNoticeLevel();
  EXPECT_EQ(f.State().Flags, kReg);
  EXPECT_EQ(StateOf(f).NoticeLevel, notice_draw < 4 ? 3 : 0);
  EXPECT_EQ(StateOf(f).Random.State(), expected.State());
}

TEST_F(RoleDraw, NoNoticeDuringBonuses) {
  for (int jac_wins : {0, 8}) {
    StateOf(f).Bonus.big_active = true;
    StateOf(f).Bonus.jac_wins_left = jac_wins;
    // Both values are set again on each pass, because the pass before has cleared them and a stale
    // zero would prove nothing.
    StateOf(f).NoticeLevel = 3;
    StateOf(f).NoticeCount = 1;
    ProceduresOf(f).RunRoleLottery();
    ProceduresOf(f).ChooseNoticeLevel();
    EXPECT_EQ(StateOf(f).NoticeLevel, 0);
    EXPECT_EQ(StateOf(f).NoticeCount, 0);
  }
}

}  // namespace
