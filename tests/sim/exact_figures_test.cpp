// The exact figures: the solver on small models worked out by hand, and the machine's own figures
// held against the lottery table and against one another (the best play can only gain on random
// stops, and the free order only on the fixed one).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "machine/lottery.h"
#include "machine/reel_window.h"
#include "machine/stop_control.h"
#include "sim/figures/exact_draws.h"
#include "sim/figures/exact_machine.h"
#include "sim/figures/exact_report.h"
#include "sim/figures/exact_solver.h"
#include "sim/figures/statistics.h"
#include "tests/sim/sim_program.h"

namespace {

using exact::ChoicePlay;
using exact::Draw;
using exact::GameState;
using exact::Outcome;

constexpr double kTight = 1e-12;

// Outcomes of the hand-made models.
Outcome Nothing() { return {}; }
Outcome Pays(int medals, unsigned lined) { return {.payout = medals, .lined = lined}; }
Outcome Replay() { return {.replay = true, .lined = exact::kReplayBit}; }
Outcome BigLinedUp() { return {.payout = 15, .big_active = true, .lined = exact::kBigBit}; }
Outcome RegLinedUp() { return {.payout = 15, .reg_active = true, .lined = exact::kRegBit}; }
Outcome JacIn() { return {.payout = 8, .replay = true, .big_active = true, .lined = exact::kReplayBit}; }
Outcome BigPay8() { return {.payout = 8, .big_active = true, .lined = exact::kPay8Bit}; }
Outcome JacWin() { return {.jac_win = true, .lined = exact::kReplayBit}; }

// A model whose lottery and plays are given per kind of game.
class HandModel final : public exact::Model {
 public:
  struct Kind {
    std::vector<Draw> draws;
  };
  // A play with no choice: each outcome with its chance.
  const exact::Play* Fixed(std::vector<Outcome> outcomes, std::vector<double> chances) {
    return Choices(std::move(outcomes), {std::move(chances)});
  }
  const exact::Play* Choices(std::vector<Outcome> outcomes, std::vector<std::vector<double>> choices) {
    plays_.push_back(std::make_unique<ChoicePlay>(std::move(outcomes), std::move(choices)));
    return plays_.back().get();
  }
  std::vector<Draw> ordinary, big_held, reg_held, big_game, jac_game;

  const std::vector<Draw>& Lottery(const GameState& s) const override {
    switch (bonus::KindOfGame(s.counters)) {
      case GameKind::Jac: return jac_game;
      case GameKind::Big: return big_game;
      default: break;
    }
    if (s.big_held) return big_held;
    if (s.reg_held) return reg_held;
    return ordinary;
  }

 private:
  std::vector<std::unique_ptr<ChoicePlay>> plays_;
};

RoleFlags Flags(bool big, bool reg, bool replay = false, bool pay8 = false) {
  return {.big = big, .reg = reg, .replay = replay, .pay8 = pay8};
}

// The held-flag states lead out by lining their bonus up at once, and the bonus games pay 8 (BIG)
// or win (JAC): the models stay one chain. Each test sets what it looks at.
void LineUpHeldFlags(HandModel& m) {
  m.big_held = {{1.0, Flags(true, false), m.Fixed({BigLinedUp()}, {1.0})}};
  m.reg_held = {{1.0, Flags(false, true), m.Fixed({RegLinedUp()}, {1.0})}};
  m.big_game = {{1.0, Flags(false, false, false, true), m.Fixed({BigPay8()}, {1.0})}};
  m.jac_game = {{1.0, Flags(false, false, true), m.Fixed({JacWin()}, {1.0})}};
}

TEST(ExactSolver, OneRoleGameByHand) {
  // A quarter of the games draw the 8s, lined up every other time; another quarter the replay,
  // always lined up. Per game: 1 medal paid; a quarter of the games start on a replay and bet 0.
  HandModel m;
  LineUpHeldFlags(m);
  m.ordinary = {{0.25, Flags(false, false, false, true), m.Fixed({Pays(8, exact::kPay8Bit), Nothing()}, {0.5, 0.5})},
                {0.25, Flags(false, false, true), m.Fixed({Replay()}, {1.0})},
                {0.5, Flags(false, false), m.Fixed({Nothing()}, {1.0})}};
  const exact::Figures f = exact::Solve(m);
  EXPECT_NEAR(f.paid, 1.0, kTight);
  EXPECT_NEAR(f.bet, 9.0 / 4, kTight);
  EXPECT_NEAR(f.payout_rate, 4.0 / 9, kTight);
  // Each replay as 3 bet and 3 paid: (1 + 3/4) / (9/4 + 3/4).
  EXPECT_NEAR(f.payout_rate_replays_as_bets, 7.0 / 12, kTight);
  EXPECT_EQ(f.big_starts, 0);
  const exact::Tally& pay8 = f.tallies.at({exact::Slot::Ordinary, exact::kPay8Bit});
  EXPECT_NEAR(pay8.lined[5] / pay8.drawn, 0.5, kTight);
  EXPECT_NEAR(pay8.paid / pay8.drawn, 4.0, kTight);
}

TEST(ExactSolver, BigOfThreeFullJacSeriesByHand) {
  // Every game draws the BIG and lines it up; every ordinary game of the BIG is a JAC-in and every
  // JAC game wins: 3 JAC-ins paying 8 (bet 3), three series of 8 wins paying 15 each, the first
  // game of each series started by the JAC-in's replay (bet 0, the other 7 bet 1).
  HandModel m;
  LineUpHeldFlags(m);
  m.ordinary = {{1.0, Flags(true, false), m.Fixed({BigLinedUp()}, {1.0})}};
  m.big_game = {{1.0, Flags(false, false, true), m.Fixed({JacIn()}, {1.0})}};
  m.jac_game = {{1.0, Flags(false, false, true), m.Fixed({JacWin()}, {1.0})}};
  const exact::Figures f = exact::Solve(m);
  EXPECT_NEAR(f.big.ordinary_games, 3, kTight);
  EXPECT_NEAR(f.big.jac_ins, 3, kTight);
  EXPECT_NEAR(f.big.jac_games, 24, kTight);
  EXPECT_NEAR(f.big.jac_wins, 24, kTight);
  EXPECT_NEAR(f.big.games, 27, kTight);
  EXPECT_NEAR(f.big.paid, 3 * 8 + 24 * 15, kTight);
  EXPECT_NEAR(f.big.bet, 3 * 3 + 3 * 7, kTight);
  EXPECT_NEAR(f.big_starts, 1, kTight);
  EXPECT_NEAR(f.big_wait, 0, kTight);
  EXPECT_NEAR(f.payout_rate, (15.0 + 384) / (3 + 30), kTight);
}

TEST(ExactSolver, BigOfThirtyOrdinaryGamesByHand) {
  // No JAC-in: the BIG ends after its 30 ordinary games, each paying 8 for a bet of 3.
  HandModel m;
  LineUpHeldFlags(m);
  m.ordinary = {{1.0, Flags(true, false), m.Fixed({BigLinedUp()}, {1.0})}};
  const exact::Figures f = exact::Solve(m);
  EXPECT_NEAR(f.big.games, 30, kTight);
  EXPECT_NEAR(f.big.jac_ins, 0, kTight);
  EXPECT_NEAR(f.big.paid, 240, kTight);
  EXPECT_NEAR(f.big.bet, 90, kTight);
}

TEST(ExactSolver, RegSeriesWithHalfTheJacGamesWonByHand) {
  // A series ends at its 8th win or 12th game. With each game won at even odds the games played
  // are sum over n = 0 .. 11 of P(fewer than 8 wins in n games) = 12 - 392/2048, and the wins
  // half of them.
  HandModel m;
  LineUpHeldFlags(m);
  m.ordinary = {{1.0, Flags(false, true), m.Fixed({RegLinedUp()}, {1.0})}};
  m.jac_game = {{1.0, Flags(false, false, true), m.Fixed({JacWin(), Nothing()}, {0.5, 0.5})}};
  const exact::Figures f = exact::Solve(m);
  const double games = 12 - 392.0 / 2048;
  EXPECT_NEAR(f.reg.games, games, kTight);
  EXPECT_NEAR(f.reg.jac_wins, games / 2, kTight);
  EXPECT_NEAR(f.reg.paid, 15 * games / 2, kTight);
  EXPECT_NEAR(f.reg.bet, games, kTight);
  EXPECT_NEAR(f.reg_starts, 1, kTight);
}

TEST(ExactSolver, BestPlayWeighsAHeldFlagByItsWorthLater) {
  // Half the games win the BIG flag. Held, it can be lined up (a BIG of 30 games paying 8) or kept
  // for 15 medals a game. Keeping it pays 15 for 3 for ever: the best rate is 5, and a held flag is
  // worth 30 medals over none (no flag: each game -15 at that rate, left after 2 games on average).
  HandModel m;
  m.reg_held = {{1.0, Flags(false, true), m.Fixed({RegLinedUp()}, {1.0})}};
  m.ordinary = {{0.5, Flags(true, false), m.Fixed({Nothing()}, {1.0})},
                {0.5, Flags(false, false), m.Fixed({Nothing()}, {1.0})}};
  m.big_held = {{1.0, Flags(true, false), m.Choices({BigLinedUp(), Pays(15, 0)}, {{1, 0}, {0, 1}})}};
  m.big_game = {{1.0, Flags(false, false, false, true), m.Fixed({BigPay8()}, {1.0})}};
  m.jac_game = {{1.0, Flags(false, false, true), m.Fixed({JacWin()}, {1.0})}};
  const exact::Figures f = exact::Solve(m);
  EXPECT_NEAR(f.payout_rate, 5, kTight);
  EXPECT_EQ(f.big_starts, 0);
  EXPECT_TRUE(std::isinf(f.big_wait));
  EXPECT_NEAR(f.flag_worth.big, 30, 1e-9);
}

TEST(ExactDraws, TheChosenDrawReadsTheChosenNumber) {
  for (const int draw : {1, 2, 5})
    for (const uint32_t number : {0u, 1u, 2u, 899u}) {
      RandomGenerator g;
      g.SetState(exact::StateBeforeDraw(draw, number));
      for (int i = 1; i < draw; ++i) g.RandomInt(7);
      EXPECT_EQ(g.RandomInt(900), static_cast<int>(number));
    }
}

TEST(ExactStopTree, ChancesAreWhatTheStopControlGivesOverManyGeneratorStates) {
  // The centre reel stopped after the left one, with a BIG flag and a replay drawn: candidates from
  // two steps in one list, the last pick deciding. Each resting place's share over many generator
  // states must match the enumerated chance within 5 standard deviations.
  const RoleFlags flags{.big = true, .replay = true};
  const exact::StopTree tree(flags, false);
  const auto window = [](int r, int place) {
    const int top = (place + exact::kPlaces - 2) % exact::kPlaces;
    return reel_window::WindowAt(r, reel_window::kLowestPosition + kSymbolHeight * top);
  };
  constexpr int kSamples = 20000;
  std::mt19937_64 states(12345);
  int compared = 0;
  for (int left_rest = 0; left_rest < exact::kPlaces; left_rest += 4)
    for (int place = 0; place < exact::kPlaces; place += 3) {
      const exact::Slides& slides = tree.Second(0, left_rest, 1, place);
      stop_control::StopSituation situation;
      situation.window = window(1, place);
      situation.rests = {true, false, false};
      const auto& left = window(0, left_rest);
      situation.rest_cells[0] = {left[0], left[1], left[2]};
      situation.flags = flags;
      std::array<int, exact::kPlaces> counts{};
      for (int i = 0; i < kSamples; ++i) {
        RandomGenerator g;
        g.SetState(states());
        const int slide = stop_control::PlanOrdinary(1, situation, g).slide;
        counts[(place - slide + 2 * exact::kPlaces) % exact::kPlaces] += 1;
      }
      double listed = 0;
      for (int k = 0; k < slides.count; ++k) {
        const double p = slides.chance[k];
        listed += p;
        const double sigma = std::sqrt(p * (1 - p) / kSamples);
        EXPECT_NEAR(static_cast<double>(counts[slides.rest[k]]) / kSamples, p, 5 * sigma + 1e-12)
            << "left at " << left_rest << ", centre planned at " << place;
        counts[slides.rest[k]] = 0;
        ++compared;
      }
      EXPECT_NEAR(listed, 1.0, kTight);
      for (const int left_over : counts) EXPECT_EQ(left_over, 0) << "a resting place the tree does not list";
    }
  EXPECT_GT(compared, 30);
}

// The machine's figures, computed once for the tests below.
const exact::ExactReport& Report() {
  static const exact::ExactReport report = exact::ComputeExactReport();
  return report;
}

const exact::Figures& Way(exact::Way way) { return Report().ways[static_cast<size_t>(way)]; }

TEST(ExactMachine, RoleChancesAreTheLotteryTable) {
  const auto& chances = Report().tables->RoleChances();
  const auto chance = [&](unsigned roles) { return chances.at({exact::Slot::Ordinary, roles}); };
  EXPECT_NEAR(chance(exact::kBigBit), sim::RoleChance(sim::Role::Big), kTight);
  EXPECT_NEAR(chance(exact::kRegBit), sim::RoleChance(sim::Role::Reg), kTight);
  EXPECT_NEAR(chance(exact::kSingleBit), sim::RoleChance(sim::Role::Single), kTight);
  EXPECT_NEAR(chance(exact::kPay15Bit), sim::RoleChance(sim::Role::Pay15), kTight);
  EXPECT_NEAR(chance(exact::kReplayBit), sim::RoleChance(sim::Role::Replay), kTight);
  EXPECT_NEAR(chance(exact::kPay8Bit), sim::RoleChance(sim::Role::Pay8), kTight);
  // A held flag widens the single's range to 32 values; the JAC win is drawn in 94 of 100.
  EXPECT_NEAR(chances.at({exact::Slot::BigHeld, exact::kBigBit | exact::kSingleBit}), 32.0 / 240, kTight);
  EXPECT_NEAR(chances.at({exact::Slot::JacGame, exact::kReplayBit}), 0.94, kTight);
  EXPECT_NEAR(chances.at({exact::Slot::BigGame, exact::kReplayBit}), 6.0 / 18, kTight);
  // A game that wins a bonus shows the notice flash in 4 of 24.
  EXPECT_NEAR(Report().tables->NoticeLevels().at({exact::Slot::Ordinary, exact::kBigBit})[3], 4.0 / 24, kTight);
}

TEST(ExactMachine, BestPlayBoundsRandomStopsAndTheFreeOrderBoundsTheFixedOne) {
  const double random = Way(exact::Way::RandomStops).payout_rate;
  const double fixed = Way(exact::Way::BestFixedOrder).payout_rate;
  const double any = Way(exact::Way::BestAnyOrder).payout_rate;
  EXPECT_GT(random, 0.5);
  EXPECT_GE(fixed, random);
  EXPECT_GE(any, fixed);
  // Random stops do not choose: the figures of a fixed play need one trial rate after the first.
  EXPECT_LE(Way(exact::Way::RandomStops).rate_iterations, 2);
  for (const exact::Way way : exact::kWays) {
    EXPECT_LT(Way(way).rate_change, 1e-12 * Way(way).payout_rate) << exact::WayName(way);
    EXPECT_LT(Way(way).chance_residue, 1e-12) << exact::WayName(way);
  }
}

TEST(ExactMachine, RandomStopsBonusesAreTheMachinesBonuses) {
  const exact::Figures& f = Way(exact::Way::RandomStops);
  // Every flag won is lined up sooner or later, and a flag is won only in games with none held:
  // once in 240 (BIG) and 360 (REG) of those, which are the ordinary games less the games each
  // bonus flag waits.
  const double no_flag_held = 1 - f.big_starts * f.big_wait - f.reg_starts * f.reg_wait;
  EXPECT_NEAR(f.big_starts, no_flag_held / 240, kTight);
  EXPECT_NEAR(f.reg_starts, no_flag_held / 360, kTight);
  EXPECT_GT(f.big_wait, 0);
  EXPECT_GT(f.big.jac_ins, 0);
  EXPECT_LE(f.big.jac_ins, 3);
  EXPECT_LE(f.big.ordinary_games, 30);
  EXPECT_LE(f.reg.jac_wins, 8);
  EXPECT_LE(f.reg.games, 12);
}

TEST(ExactMachine, TheBestPlayerValuesAHeldFlag) {
  const exact::FlagWorth worth = Way(exact::Way::BestAnyOrder).flag_worth;
  EXPECT_GT(worth.big, 0);
  EXPECT_GT(worth.reg, 0);
  EXPECT_GT(worth.big, worth.reg);
}

TEST(ExactProgram, PrintsEveryWayAsTextAndAsJson) {
  using sim_testing::kSim;
  const testing_support::ProgramResult text = testing_support::RunProgram({kSim, "exact"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("payout rate (paid / bet)"), std::string::npos);
  EXPECT_NE(text.out.find("best, any order"), std::string::npos);
  EXPECT_NE(text.out.find("s of processor time on one core"), std::string::npos);
  const testing_support::ProgramResult json = testing_support::RunProgram({kSim, "exact", "--json"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const nlohmann::json figures = nlohmann::json::parse(json.out);
  for (const exact::Way way : exact::kWays) {
    const nlohmann::json& w = figures.at("ways").at(exact::WayName(way));
    EXPECT_NEAR(w.at("payout_rate").get<double>(), Way(way).payout_rate, 1e-9) << exact::WayName(way);
    EXPECT_TRUE(w.at("big").contains("net"));
  }
  EXPECT_EQ(figures.at("roles").size(), Report().tables->RoleChances().size());
  const testing_support::ProgramResult wrong = testing_support::RunProgram({kSim, "exact", "--games", "5"});
  EXPECT_EQ(wrong.exit_code, 2);
}

}  // namespace
