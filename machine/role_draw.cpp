// The role lottery at play: the free-running lottery value, ticked by the 10 ms timer, and the roles
// and notice level each lever draws.
#include "machine/lottery.h"
#include "machine/machine.h"

namespace {

// What the lottery reads of the bonus counters.
lottery::BonusState LotteryBonusState(const bonus::Counters& c) {
  return {c.big_active, c.reg_active, c.jac_wins_left};
}

}  // namespace

void SlotMachine::LotteryTimerTick() { state_.LotteryValue = state_.RandomInt(lottery::kLotteryValues); }

void SlotMachine::LotteryTimerTicks(int ticks) {
  if (ticks <= 0) return;
  // Only the last tick's value is ever read.
  if (ticks > 1) state_.Random.Discard(static_cast<uint64_t>(ticks - 1));
  LotteryTimerTick();
}

void SlotMachine::RunRoleLottery() {
  state_.Flags = lottery::DrawRoles(state_.Flags, LotteryBonusState(state_.Bonus), state_.LotteryValue, state_.Random);
}

void SlotMachine::ChooseNoticeLevel() {
  state_.NoticeCount = 0;
  state_.NoticeLevel = lottery::DrawNoticeLevel(state_.Flags, LotteryBonusState(state_.Bonus), state_.Random);
}
