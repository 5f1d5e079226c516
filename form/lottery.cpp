// The role lottery at the form: the free-running lottery value and the roles and notice level of
// each game, drawn by the machine's lottery from the form's state.
#include "form/unit1.h"
#include "machine/lottery.h"

namespace {

// What the lottery reads of the bonus counters.
lottery::BonusState LotteryBonusState(const bonus::Counters& c) { return {c.big_active, c.reg_active, c.jac_wins_left}; }

}  // namespace

void TForm1::Timer1Timer(TObject*) { machine_.LotteryValue = machine_.RandomInt(lottery::kLotteryValues); }

void TForm1::RunRoleLottery() {
  machine_.Flags = lottery::DrawRoles(machine_.Flags, LotteryBonusState(machine_.Bonus), machine_.LotteryValue,
                                      machine_.Random);
}

void TForm1::ChooseNoticeLevel() {
  machine_.NoticeCount = 0;
  machine_.NoticeLevel = lottery::DrawNoticeLevel(machine_.Flags, LotteryBonusState(machine_.Bonus), machine_.Random);
}
