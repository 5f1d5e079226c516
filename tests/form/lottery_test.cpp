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
  TForm1& f = m.form();
};

TEST_F(FormLottery, TimerRedrawsTheLotteryValue) {
  f.Random.SetState(StateDrawing(239 + 240 * 1000));
  f.Timer1Timer(f.Timer1.get());
  EXPECT_EQ(f.LotteryValue, 239);
}

TEST_F(FormLottery, BonusWonAtTheLeverAlreadyGetsTheBonusNotice) {
  f.LotteryValue = 235;
  f.SingleFlag = true;  // left from the last game
  f.NoticeCount = 2;
  f.NoticeLevel = 1;
  f.Random.SetState(StateDrawing(3));  // the notice draw, RandomInt(24)
  f.RunRoleLottery();
  f.ChooseNoticeLevel();
  EXPECT_EQ(f.CurrentFlags(), kBig);
  EXPECT_EQ(f.NoticeLevel, 3);
  EXPECT_EQ(f.NoticeCount, 0);
  EXPECT_EQ(f.Random.State(), StateAfter(StateDrawing(3), 1));
}

TEST_F(FormLottery, RegDrawAndNoticeDrawComeInOrder) {
  f.LotteryValue = 115;
  const uint64_t start = StateDrawing(2);  // RandomInt(3) = 2: REG won
  f.Random.SetState(start);
  RandomGenerator expected;
  expected.SetState(start);
  expected.RandomInt(3);
  const int notice_draw = expected.RandomInt(24);
  f.RunRoleLottery();
  f.ChooseNoticeLevel();
  EXPECT_EQ(f.CurrentFlags(), kReg);
  EXPECT_EQ(f.NoticeLevel, notice_draw < 4 ? 3 : 0);
  EXPECT_EQ(f.Random.State(), expected.State());
}

TEST_F(FormLottery, NoNoticeDuringBonuses) {
  for (int jac_wins : {0, 8}) {
    f.BigActive = true;
    f.JacWinsLeft = jac_wins;
    f.NoticeLevel = 3;
    f.NoticeCount = 1;
    f.RunRoleLottery();
    f.ChooseNoticeLevel();
    EXPECT_EQ(f.NoticeLevel, 0);
    EXPECT_EQ(f.NoticeCount, 0);
  }
}

}  // namespace
