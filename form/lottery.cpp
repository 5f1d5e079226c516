// The role lottery at the form: the free-running lottery value and the roles and notice level of
// each game, drawn by the machine's lottery from the form's state.
#include "form/unit1.h"
#include "machine/lottery.h"

void TForm1::Timer1Timer(TObject*) { LotteryValue = RandomInt(lottery::kLotteryValues); }

void TForm1::RunRoleLottery() {
  const RoleFlags drawn =
      lottery::DrawRoles(CurrentFlags(), {BigActive, RegActive, JacWinsLeft}, LotteryValue, Random);
  BigFlag = drawn.big;
  RegFlag = drawn.reg;
  SingleFlag = drawn.single;
  Pay15Flag = drawn.pay15;
  ReplayFlag = drawn.replay;
  Pay8Flag = drawn.pay8;
}

void TForm1::ChooseNoticeLevel() {
  NoticeCount = 0;
  NoticeLevel = lottery::DrawNoticeLevel(CurrentFlags(), {BigActive, RegActive, JacWinsLeft}, Random);
}

RoleFlags TForm1::CurrentFlags() const {
  return {BigFlag, RegFlag, SingleFlag, Pay15Flag, ReplayFlag, Pay8Flag};
}
