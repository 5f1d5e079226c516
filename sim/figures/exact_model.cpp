/*
 * Carries the machine from one game to the next and picks among fixed chance vectors. Settle takes
 * the state before a game, the flags of its draw and the outcome of the stops, and returns the
 * next state with its counts. The bonus rules change the counters in place, so the order of the
 * calls matters. ChoicePlay answers with the chance vector of largest expected worth.
 */
#include "sim/figures/exact_model.h"

#include <stdexcept>

#include "machine/medals.h"

namespace exact {

GameState OrdinaryState(Held held, bool replay) {
  GameState state;
  state.big_held = held == Held::Big;
  state.reg_held = held == Held::Reg;
  state.replay = replay;
  return state;
}

Held HeldOf(const GameState& state) {
  if (state.big_held) return Held::Big;
  if (state.reg_held) return Held::Reg;
  return Held::None;
}

bool InBonus(const GameState& state) { return state.counters.big_active || state.counters.reg_active; }

unsigned RolesOf(const RoleFlags& f) {
  return (f.big ? kBigBit : 0u) | (f.reg ? kRegBit : 0u) | (f.single ? kSingleBit : 0u) | (f.pay15 ? kPay15Bit : 0u) |
         (f.replay ? kReplayBit : 0u) | (f.pay8 ? kPay8Bit : 0u);
}

Settled Settle(const GameState& state, const RoleFlags& flags, const Outcome& outcome) {
  Settled settled;
  GameState& next = settled.next;
  next = state;
  next.replay = false;
  bonus::Counters& c = next.counters;
  // Read from the old state, so it stays the kind of the game played while c changes below.
  const GameKind kind = bonus::KindOfGame(state.counters);
  if (kind == GameKind::Jac) {
    const bonus::JacGame game = bonus::PlayJacGame(c, outcome.jac_win);
    bonus::CloseSpentSeries(c);
    settled.paid = game.won ? bonus::kJacWinPayout : 0;
  } else {
    c.big_active = outcome.big_active;
    c.reg_active = outcome.reg_active;
    settled.paid = outcome.payout;
    next.replay = outcome.replay;
    // The old state's held flags are not carried over here: a flag stays held only if this draw's
    // flags contain it.
    next.big_held = flags.big;
    next.reg_held = flags.reg;
    // Runs before StartBig, so what that sets up is not counted down by the same game.
    bonus::CountDownBigGames(c);
    const bonus::Starts starts = bonus::StartsOf(c, flags.big, flags.reg, outcome.replay);
    if (starts.big) {
      bonus::StartBig(c);
      next.big_held = false;
      settled.big_start = true;
    }
    if (starts.reg) {
      bonus::StartReg(c);
      next.reg_held = false;
      settled.reg_start = true;
    }
    settled.counted_replay = kind == GameKind::Ordinary && outcome.replay && !c.big_active;
    if (starts.jac_in) {
      bonus::EnterJac(c);
      settled.jac_in = true;
    }
  }
  // Each check sees the counters as the ends before it left them, so the order decides which ends
  // come due.
  for (const bonus::End end : bonus::kEndsInOrder) {
    if (!bonus::IsDue(end, c)) continue;
    bonus::Apply(end, c);
    if (end == bonus::End::LastJacSeriesOver || end == bonus::End::BigGamesOver) next.big_held = false;
  }
  return settled;
}

int BetOf(const GameState& state) {
  return medals::Bet(state.replay, bonus::KindOfGame(state.counters) == GameKind::Jac);
}

ChoicePlay::ChoicePlay(std::vector<Outcome> outcomes, std::vector<std::vector<double>> choices)
    : outcomes_(std::move(outcomes)), choices_(std::move(choices)) {
  if (choices_.empty()) throw std::invalid_argument("a play needs at least one choice");
  for (const auto& choice : choices_)
    if (choice.size() != outcomes_.size()) throw std::invalid_argument("a choice needs a chance per outcome");
}

// The first vector is taken unconditionally, because worths can be negative and would lose to the
// initial 0. Ties keep the earlier vector. With worths 10 and 4, {0.5, 0.5} gives 7 and beats {0,
// 1} with 4.
std::vector<double> ChoicePlay::Chances(std::span<const double> worth) const {
  const std::vector<double>* best = &choices_.front();
  double best_worth = 0;
  for (size_t i = 0; i < choices_.size(); ++i) {
    double w = 0;
    for (size_t k = 0; k < outcomes_.size(); ++k) w += choices_[i][k] * worth[k];
    if (i == 0 || w > best_worth) {
      best = &choices_[i];
      best_worth = w;
    }
  }
  return *best;
}

}  // namespace exact
