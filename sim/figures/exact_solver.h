#pragma once
// The exact figures of a model played for ever: the payout rate, the bonus odds, what a BIG and a
// REG bring, and, for a player who weighs the outcomes of each game, the best play there is.
//
// The best play is the policy of largest payout rate (medals paid / medals bet) over the decision
// process whose states are the machine's states between games. The rate is a ratio, so it is found
// by Dinkelbach's method: for a trial rate lambda, each game is worth its medals paid less lambda
// times its bet; the best policy for that worth (policy iteration over the states outside the
// bonuses, each bonus worked out backwards from its end, since its counters only run down) has a
// payout rate at least lambda, which becomes the next trial, until the two agree. A play whose
// chances do not depend on the worth (stops at random moments) is then simply evaluated.
#include <array>
#include <map>
#include <utility>

#include "sim/figures/exact_model.h"

namespace exact {

// One kind of game as the tables list it: the ordinary games by the flag they hold, the ordinary
// games of a BIG and the JAC games.
enum class Slot { Ordinary, BigHeld, RegHeld, BigGame, JacGame };
inline constexpr int kSlotCount = 5;
Slot SlotOf(const GameState& state);

// What the games of one slot that drew one set of roles came to, per ordinary game played.
struct Tally {
  double drawn = 0;               // games that drew the roles
  std::array<double, 6> lined{};  // of those, games whose cells show each role lined up (RoleBit order)
  double paid = 0;                // medals those games paid
};
using TallyKey = std::pair<Slot, unsigned>;  // the slot and the roles drawn (RoleBit)

// One bonus, from the game after the one that lined it up to its end.
struct BonusFigures {
  double games = 0;           // all its games
  double ordinary_games = 0;  // a BIG's ordinary games
  double jac_games = 0, jac_ins = 0, jac_wins = 0;
  double paid = 0, bet = 0;
  double Net() const { return paid - bet; }
};

// The worth, in medals, of holding a bonus flag rather than none: the difference of the relative
// values of the two states, each game's medals counted as paid less the payout rate times bet.
// For the best play, what a player who knows the flags should give up for keeping one.
struct FlagWorth {
  double big = 0, reg = 0;
};

struct Figures {
  double payout_rate = 0;                  // medals paid / medals bet, a replay betting 0 and paying 0
  double payout_rate_replays_as_bets = 0;  // each replay won outside a BIG counted as 3 bet and 3 paid
  // Per ordinary game (the games outside the bonuses, the one lining a bonus up included).
  double games = 0, paid = 0, bet = 0, counted_replays = 0;
  double big_starts = 0, reg_starts = 0;
  // Ordinary games a won flag is held after the game that won it, up to the game that lines it up
  // (0: lined up in the winning game); infinite when the play never lines it up.
  double big_wait = 0, reg_wait = 0;
  BonusFigures big, reg;
  FlagWorth flag_worth;
  // The worth of keeping a held flag for a later game rather than lining it up in this one: the
  // relative value of the flag held less that of its bonus just started, so that with the medals
  // paid in the game added, both ends of a game are weighed alike. The perfect player's worth of a
  // held flag.
  FlagWorth kept_flag_worth;
  std::map<TallyKey, Tally> tallies;
  // The same for one game played outside the bonuses in each held state, whether or not the play
  // ever reaches it (the best player lines a won flag up at once: what it would do holding one).
  std::map<TallyKey, Tally> held_tallies;
  int rate_iterations = 0;    // trial rates tried
  double rate_change = 0;     // how much the last trial moved the rate: the method's own error
  double chance_residue = 0;  // the largest departure of a chance sum from 1: the arithmetic's error
};

Figures Solve(const Model& model);

}  // namespace exact
