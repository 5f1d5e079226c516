#pragma once
// The bonus state machine: the BIG with its ordinary games and up to three JAC series, the REG with
// its one JAC series. Its counters are a value; each start, JAC game and end changes them and says
// what happened, and the machine plays the fanfares and lamps for whatever comes back.
#include <array>

#include "machine/values.h"

namespace bonus {

constexpr int kBigGames = 30;      // ordinary games of a BIG
constexpr int kJacIns = 3;         // JAC series of a BIG
constexpr int kJacWins = 8;        // wins that end a JAC series
constexpr int kJacGames = 12;      // games that end a JAC series
constexpr int kJacWinPayout = 15;  // medals of a JAC win
constexpr int kJacInPayout = 8;    // medals of the JAC-in game of a BIG, whatever the lines added

struct Counters {
  bool big_active = false, reg_active = false;
  int jac_ins_left = 0, big_games_left = 0, jac_wins_left = 0, jac_games_left = 0;
  bool jac_entered = false;  // a JAC series of the BIG has been entered and not yet ended
  friend bool operator==(const Counters&, const Counters&) = default;
};

// The kind of the next game.
GameKind KindOfGame(const Counters& c);

// An ordinary game of a BIG counts down its games; false when no game was counted.
bool CountDownBigGames(Counters& c);

void StartBig(Counters& c);
void StartReg(Counters& c);
void EnterJac(Counters& c);

// A JAC game: one game of the series spent, one win when won. The bonus counter shows the games
// left as they are now, before the series is closed.
struct JacGame {
  bool won = false;
  int wins_left_after_win = 0;  // the wins left just after this game's win: the lamps spent from there
};
JacGame PlayJacGame(Counters& c, bool won);
// Then the series ends at its last win or its last game, whichever comes first: both its counters
// go to 0. Says whether it ended.
bool CloseSpentSeries(Counters& c);

// What a result starts, in the order in which the machine plays it: the BIG or the REG that a bonus
// line with its flag started, and the JAC-in of a replay during a BIG.
struct Starts {
  bool big = false, reg = false, jac_in = false;
};
Starts StartsOf(const Counters& c, bool big_flag, bool reg_flag, bool replay_won);

// The ends of a bonus, in the order in which they are checked after every frame: the REG's series
// over, a JAC series of the BIG over with more to come, the BIG's last series over, the BIG's games
// over. Each is checked once, after the ones before it took effect.
enum class End { RegSeriesOver, JacSeriesOver, LastJacSeriesOver, BigGamesOver };
inline constexpr std::array<End, 4> kEndsInOrder{End::RegSeriesOver, End::JacSeriesOver, End::LastJacSeriesOver,
                                                 End::BigGamesOver};

// Checked after every frame, so kept where the compiler can see it.
constexpr bool IsSeriesOver(const Counters& c) { return c.jac_wins_left == 0 && c.jac_games_left == 0; }
constexpr bool IsDue(End end, const Counters& c) {
  switch (end) {
    case End::RegSeriesOver: return c.reg_active && IsSeriesOver(c);
    case End::JacSeriesOver: return c.big_active && IsSeriesOver(c) && c.jac_ins_left > 0 && c.jac_entered;
    case End::LastJacSeriesOver: return c.big_active && IsSeriesOver(c) && c.jac_ins_left == 0 && c.jac_entered;
    case End::BigGamesOver: return c.big_active && c.big_games_left == 0;
  }
  return false;
}
// Applies the end to the counters and returns the transition it makes.
BonusTransition Apply(End end, Counters& c);

}  // namespace bonus
