// The exact figures against the simulation. The random player plays the random-stop model, so a
// long run of it must agree with the model's exact payout rate and role chances; and no player
// that does not see the generator may be paid more than the best play of any order.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/figures/confidence.h"
#include "sim/figures/exact_report.h"
#include "sim/simulation.h"
#include "sim/figures/statistics.h"
#include "sim/report/summary.h"

namespace {

sim::Statistics Played(sim::PlayerKind player, long long games) {
  sim::SimulationSettings settings;
  settings.game_limit = games;
  settings.seed = 11;
  settings.threads = 2;
  settings.player = player;
  return sim::RunSimulation(settings).stats;
}

// The chance of a role per ordinary game with no flag held, by the exact tables.
double ExactRoleChance(sim::Role role) {
  const unsigned bit = 1u << static_cast<int>(role);
  double chance = 0;
  for (const auto& [key, p] : exact::MachineExactReport().tables->RoleChances())
    if (key.first == exact::Slot::Ordinary && (key.second & bit) != 0) chance += p;
  return chance;
}

// Seven figures are held against the model: the payout rate and six role chances. Each must lie
// within 5 standard errors of the exact value: a chance of about 6e-7 each for a normal estimate
// to stray so far, under 5e-6 for any of the seven (Bonferroni), so a failure is a real
// difference. 300,000 games put the payout rate's 5 standard errors near 0.02, well inside the
// gap to any other way of stopping (the best play pays 0.2 more).
constexpr double kSigmas = 5;

TEST(ExactAgainstSimulation, TheRandomPlayerAgreesWithTheRandomStopModel) {
  const sim::Statistics s = Played(sim::PlayerKind::Random, 300000);
  const sim::Interval payout = sim::RatioInterval(s.payout_sample);
  ASSERT_TRUE(payout.known);
  const double exact_rate = exact::MachineFigures(exact::Way::RandomStops).payout_rate;
  EXPECT_LT(std::abs(payout.estimate - exact_rate), kSigmas * payout.standard_error)
      << payout.estimate << " sampled against " << exact_rate << " exact, standard error " << payout.standard_error;
  for (int i = 0; i < sim::kRoleCount; ++i) {
    const sim::Role role = static_cast<sim::Role>(i);
    EXPECT_LT(std::abs(sim::DeviationInSigmas(s.RolesDrawn(role), s.lottery_games, ExactRoleChance(role))), kSigmas)
        << sim::RoleName(role) << ": " << s.RolesDrawn(role) << " in " << s.lottery_games;
  }
}

TEST(ExactAgainstSimulation, NoPlayerBlindToTheGeneratorPassesTheBestPlay) {
  const double bound = exact::MachineFigures(exact::Way::BestAnyOrder).payout_rate;
  for (const sim::PlayerKind player : {sim::PlayerKind::Casual, sim::PlayerKind::Expert, sim::PlayerKind::Auto}) {
    const sim::Interval payout = sim::RatioInterval(Played(player, 60000).payout_sample);
    EXPECT_LT(payout.estimate, bound) << sim::PlayerName(player);
  }
}

}  // namespace
