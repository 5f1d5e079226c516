// The bonus state machine's counters and transitions.
#include "machine/bonus.h"

namespace bonus {

// The wins are tested before the flags because a JAC series runs inside a BIG or REG whose flag
// stays set; tested later, a JAC game of a BIG would be taken for an ordinary one.
GameKind KindOfGame(const Counters& c) {
  if (c.jac_wins_left > 0) return GameKind::Jac;
  if (c.big_active) return GameKind::Big;
  if (c.reg_active) return GameKind::Reg;
  return GameKind::Ordinary;
}

bool CountDownBigGames(Counters& c) {
  if (!(c.big_active && c.jac_wins_left == 0)) return false;
  c.big_games_left -= 1;
  return true;
}

void StartBig(Counters& c) {
  c.jac_ins_left = kJacIns;
  c.big_games_left = kBigGames;
  c.jac_wins_left = 0;
  c.jac_games_left = 0;
}

void StartReg(Counters& c) {
  c.jac_ins_left = 0;
  c.big_games_left = 0;
  c.jac_wins_left = kJacWins;
  c.jac_games_left = kJacGames;
}

void EnterJac(Counters& c) {
  // The first JAC-in takes 3 to 2. At 0 the series is the last, and IsDue then picks
  // LastJacSeriesOver instead of JacSeriesOver.
  c.jac_ins_left -= 1;
  c.jac_wins_left = kJacWins;
  c.jac_games_left = kJacGames;
  // StartBig leaves both series counters at 0, which IsSeriesOver already reads as over; this mark
  // keeps a fresh BIG from ending at once.
  c.jac_entered = true;
}

JacGame PlayJacGame(Counters& c, bool won) {
  JacGame game;
  if (won) {
    game.won = true;
    c.jac_wins_left -= 1;
  }
  game.wins_left_after_win = c.jac_wins_left;
  c.jac_games_left -= 1;
  return game;
}

bool CloseSpentSeries(Counters& c) {
  // KindOfGame looks at the wins alone: with 3 wins left after the 12th game, the JAC games would
  // go on unless these were cleared.
  if (c.jac_games_left == 0) c.jac_wins_left = 0;
  if (c.jac_wins_left == 0) c.jac_games_left = 0;
  return IsSeriesOver(c);
}

Starts StartsOf(const Counters& c, bool big_flag, bool reg_flag, bool replay_won) {
  return {c.big_active && big_flag, c.reg_active && reg_flag, c.big_active && replay_won};
}

BonusTransition Apply(End end, Counters& c) {
  switch (end) {
    case End::RegSeriesOver: c.reg_active = false; return BonusTransition::RegEnd;
    case End::JacSeriesOver: c.jac_entered = false; return BonusTransition::JacEnd;
    case End::LastJacSeriesOver:
      c.big_active = false;
      c.big_games_left = 0;
      c.jac_entered = false;
      return BonusTransition::BigEnd;
    case End::BigGamesOver:
      c.big_active = false;
      // A JAC-in won in the last counted game has already set 8 wins and 12 games; they are
      // dropped here with the BIG.
      c.big_games_left = c.jac_wins_left = c.jac_games_left = c.jac_ins_left = 0;
      c.jac_entered = false;
      return BonusTransition::BigEnd;
  }
  return BonusTransition::BigEnd;
}

}  // namespace bonus
