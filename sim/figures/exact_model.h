#pragma once
// The machine as the exact figures see it: the state between two games, what the cells of one game
// decided, what the stops can make of one game's draw, and the lottery of each state. A model is
// either the real machine's (sim/figures/exact_machine.h) or a small one made by hand for the tests.
#include <cstdint>
#include <span>
#include <vector>

#include "machine/bonus.h"
#include "machine/values.h"

namespace exact {

// The machine between two games: the bonus counters, the bonus flags held and a replay won.
struct GameState {
  bonus::Counters counters;
  bool big_held = false, reg_held = false;
  bool replay = false;  // the next game starts without a bet
  friend bool operator==(const GameState&, const GameState&) = default;
};

// Ordinary games outside the bonuses, told apart by the flag they hold.
enum class Held { None, Big, Reg };
inline constexpr int kHeldCount = 3;
GameState OrdinaryState(Held held, bool replay = false);
// The held flag of a state outside the bonuses.
Held HeldOf(const GameState& state);
bool InBonus(const GameState& state);

// The roles of a game as the tables count them: the six of the lottery (a JAC game's win is its
// replay role). A bit per role, in the order of sim::Role.
enum RoleBit : unsigned {
  kBigBit = 1u << 0,
  kRegBit = 1u << 1,
  kSingleBit = 1u << 2,
  kPay15Bit = 1u << 3,
  kReplayBit = 1u << 4,
  kPay8Bit = 1u << 5,
};
unsigned RolesOf(const RoleFlags& flags);

// What the cells of one game decided, as the machine's evaluation reads them.
struct Outcome {
  int payout = 0;       // medals paid, after the cap of one payout count
  bool replay = false;  // three replays on a line in an ordinary game (a JAC-in during a BIG)
  // The bonus running after the evaluation: started here with its flag, or already running.
  bool big_active = false, reg_active = false;
  bool jac_win = false;  // a JAC game's centre row of replays
  unsigned lined = 0;    // the roles the cells show lined up (RoleBit); the single: shown on the left reel
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// What follows a game: the next state, and the counts the figures are made of.
struct Settled {
  GameState next;
  int paid = 0;
  bool big_start = false, reg_start = false, jac_in = false;
  // A replay won outside a BIG: the second reckoning of the payout rate counts it as 3 bet and 3 paid.
  bool counted_replay = false;
};
// The machine's own bonus rules applied to a game played in `state` with `flags` that ended in
// `outcome`, in the order in which the evaluation and the end checks apply them.
Settled Settle(const GameState& state, const RoleFlags& flags, const Outcome& outcome);
// The medals the game played in `state` bets.
int BetOf(const GameState& state);

// What a way of stopping can make of one game's draw: the outcomes it can come to, and the chance
// of each that it brings about. A player who weighs the outcomes by `worth` gets the chances that
// make the expected worth largest; a way of stopping that does not look ignores `worth`.
class Play {
 public:
  virtual ~Play() = default;
  virtual const std::vector<Outcome>& Outcomes() const = 0;
  virtual std::vector<double> Chances(std::span<const double> worth) const = 0;
};

// A play given as its outcomes and the chance vectors the player may choose among (one vector: no
// choice). For the small models of the tests.
class ChoicePlay final : public Play {
 public:
  ChoicePlay(std::vector<Outcome> outcomes, std::vector<std::vector<double>> choices);
  const std::vector<Outcome>& Outcomes() const override { return outcomes_; }
  std::vector<double> Chances(std::span<const double> worth) const override;

 private:
  std::vector<Outcome> outcomes_;
  std::vector<std::vector<double>> choices_;
};

// One draw of a state's lottery: its chance, the flags it sets, and what the stops make of it.
struct Draw {
  double chance = 0;
  RoleFlags flags;
  const Play* play = nullptr;
};

class Model {
 public:
  virtual ~Model() = default;
  // The draws of the game played in `state`; their chances add up to 1.
  virtual const std::vector<Draw>& Lottery(const GameState& state) const = 0;
};

}  // namespace exact
