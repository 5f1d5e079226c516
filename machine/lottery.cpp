// The role lottery: the free-running lottery value, the roles of each game and its notice level.
#include "machine/lottery.h"

namespace lottery {

namespace {

bool AnySmallRole(const RoleFlags& f) { return f.single || f.pay15 || f.replay || f.pay8; }

void ClearSmallRoles(RoleFlags& f) { f.single = f.pay15 = f.replay = f.pay8 = false; }

bool InRange(int v, int low, int high) { return low <= v && v <= high; }

}  // namespace

RoleFlags DrawRoles(RoleFlags flags, const BonusState& state, int lottery_value, RandomGenerator& random) {
  // The three game kinds exclude one another in play; each block is still tested on its own.
  if (state.jac_wins_left > 0) {
    ClearSmallRoles(flags);
    if (random.RandomInt(100) > 5) flags.replay = true;  // the JAC win
  }
  if (state.big_active && state.jac_wins_left == 0) {
    ClearSmallRoles(flags);
    const int x = random.RandomInt(18);
    if (x == 0) {
      flags.single = true;
    } else if (x == 1) {
      flags.pay15 = true;
    } else if (x <= 7) {
      flags.replay = true;  // the JAC-in
    } else {
      flags.pay8 = true;
    }
  }
  if (!state.big_active && !state.reg_active) {
    ClearSmallRoles(flags);
    const int v = lottery_value;
    if (v == 235 && !flags.reg) flags.big = true;
    if (v == 115 && !flags.big) {
      const int x = random.RandomInt(3);
      if (x == 1 || x == 2) flags.reg = true;
    }
    // A held bonus widens the single's range.
    if (InRange(v, 0, 8) && !flags.big && !flags.reg) flags.single = true;
    if (InRange(v, 0, 31) && (flags.big || flags.reg)) flags.single = true;
    if (InRange(v, 70, 75) && !AnySmallRole(flags)) flags.pay15 = true;
    if (InRange(v, 120, 149) && !AnySmallRole(flags)) flags.replay = true;
    if (InRange(v, 200, 220) && !AnySmallRole(flags)) flags.pay8 = true;
  }
  return flags;
}

int DrawNoticeLevel(const RoleFlags& flags, const BonusState& state, RandomGenerator& random) {
  if (state.big_active || state.reg_active) return 0;
  if (flags.big || flags.reg) return random.RandomInt(24) < 4 ? 3 : 0;
  if (AnySmallRole(flags)) {
    const int x = random.RandomInt(80);
    if (x == 15) return 3;
    if (x < 8) return 2;
    if (x > 21) return 1;
    return 0;
  }
  const int x = random.RandomInt(280);
  if (x == 155) return 3;
  if (x > 275) return 2;
  if (x < 5) return 1;
  return 0;
}

}  // namespace lottery
