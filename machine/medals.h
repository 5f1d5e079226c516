#pragma once
// The medals: what a run starts with, what a game bets, the limits of the credit and payout
// counters, and the credits at which a run ends.
namespace medals {

constexpr int kStartingCredits = 360;
constexpr int kMaxCredits = 9999;
// The most medals one payout count pays.
constexpr int kMaxPayout = 15;
// LastPayout's value for an empty payout display: from the lever until the evaluation.
constexpr int kPayoutBlank = 99;
// Medals a lever bets: three in an ordinary game, one in a JAC game, none after a replay.
constexpr int kOrdinaryBet = 3;
constexpr int kJacBet = 1;

constexpr int Bet(bool replay_won, bool jac_game) { return replay_won ? 0 : (jac_game ? kJacBet : kOrdinaryBet); }

// A lever needs a replay or the medals of an ordinary bet.
constexpr bool CanBet(int credits, bool replay_won) { return replay_won || credits >= kOrdinaryBet; }

// The run is over when the credits cannot pay the next game and no replay is won ...
constexpr bool IsGameOver(int credits, bool replay_won) { return credits < kOrdinaryBet && !replay_won; }
// ... and complete when the credits or the games reach the counters' last value.
constexpr bool IsRunComplete(int credits, int total_games) {
  return credits > kMaxCredits - 1 || total_games > kMaxCredits - 1;
}

}  // namespace medals
