#pragma once
// The role lottery's decisions, as values: which roles a game draws and how strongly the
// game hints at them. Every draw comes from the machine's one generator, in a fixed order.
#include "machine/machine_observer.h"
#include "machine/random.h"

namespace lottery {

// The free-running lottery value lies in 0 .. kLotteryValues - 1.
constexpr int kLotteryValues = 240;

// What the lottery reads of the bonus state.
struct BonusState {
  bool big_active = false;
  bool reg_active = false;
  int jac_wins_left = 0;
};

// The role flags of a new game: held are the flags as the last game left them, lottery_value the
// free-running value at the lever. The bonus flags carry over; the small roles are drawn afresh.
RoleFlags DrawRoles(RoleFlags held, const BonusState& state, int lottery_value, RandomGenerator& random);

// The notice level (0 .. 3) of a game whose roles are flags.
int DrawNoticeLevel(const RoleFlags& flags, const BonusState& state, RandomGenerator& random);

}  // namespace lottery
