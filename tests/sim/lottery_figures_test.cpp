// The lottery's figures over many games agree with its table: BIG 1/240, REG 1/360 and the small
// roles at their listed chances, in ordinary games played with no bonus flag held. An optimised
// build plays a million games; a debug (sanitizer) build fewer, the tolerance being the same
// four standard deviations of the smaller sample.
#include <gtest/gtest.h>

#include <thread>

#include "sim/report/summary.h"
#include "tests/sim/sim_support.h"

namespace {

#ifdef NDEBUG
constexpr long long kGames = 1'000'000;
#else
constexpr long long kGames = 40'000;
#endif

TEST(LotteryFigures, AgreeWithTheTableWithinFourStandardDeviations) {
  sim::SimulationSettings settings;
  settings.game_limit = kGames;
  settings.seed = 20240601;
  settings.threads = std::max(1u, std::thread::hardware_concurrency());
  const sim::Statistics stats = sim::RunSimulation(settings).stats;

  ASSERT_EQ(stats.games, kGames);
  ASSERT_GT(stats.lottery_games, kGames / 2);
  for (int i = 0; i < sim::kRoleCount; ++i) {
    const sim::Role role = static_cast<sim::Role>(i);
    const double sigmas = sim::DeviationInSigmas(stats.RolesDrawn(role), stats.lottery_games, sim::RoleChance(role));
    EXPECT_LT(std::abs(sigmas), 4.0) << sim::RoleName(role) << ": " << stats.RolesDrawn(role) << " in "
                                     << stats.lottery_games << " games";
  }
}

}  // namespace
