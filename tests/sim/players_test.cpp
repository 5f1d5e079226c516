// The players: each plays the same games for a seed on any number of threads, leaves the
// machine's own generator to the machine, and the better the player the more the machine pays.
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "machine/reel_window.h"
#include "machine/symbols.h"
#include "sim/simulation.h"
#include "sim/report/summary.h"
#include "tests/sim/sim_support.h"

namespace {

sim_testing::Played Play(sim::PlayerKind player, long long games, int threads, uint32_t seed = 21) {
  sim::SimulationSettings settings;
  settings.game_limit = games;
  settings.seed = seed;
  settings.threads = threads;
  settings.player = player;
  return sim_testing::PlayWithTrace(settings);
}

TEST(Players, EachPlayerIsTheSameForASeedOnAnyNumberOfThreads) {
  for (sim::PlayerKind player :
       {sim::PlayerKind::Casual, sim::PlayerKind::Random, sim::PlayerKind::Expert, sim::PlayerKind::Perfect}) {
    const sim_testing::Played one = Play(player, 2500, 1);
    const sim_testing::Played three = Play(player, 2500, 3);
    EXPECT_EQ(one.result.stats.games, 2500) << sim::PlayerName(player);
    EXPECT_TRUE(one.trace == three.trace) << sim::PlayerName(player);
    // The first run's lottery value at switching on is the machine's first draw, whoever plays.
    EXPECT_EQ(one.trace.substr(0, one.trace.find('\n')),
              Play(sim::PlayerKind::Auto, 1, 1).trace.substr(0, one.trace.find('\n')));
  }
}

TEST(Players, StopsComeInTheOrderAndAtTheMomentsEachPlayerChooses) {
  // The casual player stops the left reel first in most games, not in all; the others always.
  const std::regex first_plan(R"re("ev":"lever".*\n\{"ev":"plan","run":[0-9]+,"game":[0-9]+,"reel":([0-2]))re");
  for (sim::PlayerKind player : {sim::PlayerKind::Casual, sim::PlayerKind::Random, sim::PlayerKind::Expert}) {
    const std::string trace = Play(player, 600, 1).trace;
    int games = 0, left_first = 0;
    for (std::sregex_iterator it(trace.begin(), trace.end(), first_plan), end; it != end; ++it) {
      ++games;
      if ((*it)[1] == "0") ++left_first;
    }
    ASSERT_EQ(games, 600);
    if (player == sim::PlayerKind::Casual) {
      EXPECT_GT(left_first, 600 * 70 / 100);
      EXPECT_LT(left_first, 600 * 90 / 100);
    } else {
      EXPECT_EQ(left_first, 600);
    }
  }
}

TEST(Players, TheRandomPlayerPlansEachStopAtABoundaryDrawnEvenly) {
  // Ordinary games' stops, left to right, each planned at one of the strip's 21 boundaries: over
  // 1500 games every boundary of every reel comes up, none far more often than the others (a
  // chi-squared of 20 degrees of freedom above 45 has a chance of 0.1%; the seed is fixed).
  const std::string trace = Play(sim::PlayerKind::Random, 1500, 1).trace;
  const std::regex plan(R"re("ev":"plan","run":[0-9]+,"game":([0-9]+),"reel":([0-2]),"jac":false,"pos":([0-9]+))re");
  std::array<std::array<int, kStripLength>, 3> counts{};
  int plans = 0;
  for (std::sregex_iterator it(trace.begin(), trace.end(), plan), end; it != end; ++it) {
    const int reel = std::stoi((*it)[2]), pos = std::stoi((*it)[3]);
    ASSERT_EQ(pos % kSymbolHeight, 0);
    counts[reel][reel_window::TopStripIndex(pos)] += 1;
    ++plans;
  }
  ASSERT_GT(plans, 3 * 1000);
  for (int r = 0; r < 3; ++r) {
    double expected = 0, chi_squared = 0;
    for (const int n : counts[r]) expected += n;
    expected /= kStripLength;
    for (const int n : counts[r]) {
      EXPECT_GT(n, 0) << "reel " << r;
      chi_squared += (n - expected) * (n - expected) / expected;
    }
    EXPECT_LT(chi_squared, 45) << "reel " << r;
  }
}

TEST(Players, ThePerfectPlayerWeighsAHeldFlagAsItIsTold) {
  // Worth nothing held, a bonus flag is lined up as soon as it can be; worth 12.5 medals, an 8 by
  // the nine-symbol slide beside it (20.5) beats its line-up (15), and it is held for long.
  const auto bonuses = [](const sim::HeldFlagWorth& held) {
    sim::SimulationSettings settings;
    settings.game_limit = 6000;
    settings.seed = 5;
    settings.threads = 2;
    settings.player = sim::PlayerKind::Perfect;
    settings.held_flag_worth = held;
    const sim::Statistics s = sim::RunSimulation(settings).stats;
    return s.big_count + s.reg_count;
  };
  const long long at_once = bonuses({0, 0}), held = bonuses({12.5, 12.5});
  EXPECT_GT(at_once, 4 * held + 10) << at_once << " against " << held;
}

TEST(Players, ThePerfectPlayerIsPaidMostAndLinesUpTheRolesDrawnOverTheSameSeeds) {
  std::vector<sim::Statistics> played;
  for (sim::PlayerKind player : sim::kEveryPlayer) {
    sim::SimulationSettings settings;
    settings.game_limit = 30000;
    settings.seed = 5;
    settings.threads = 2;
    settings.player = player;
    played.push_back(sim::RunSimulation(settings).stats);
  }
  const sim::Statistics& perfect = played.back();
  const auto rate = [](const sim::Statistics& s) { return static_cast<double>(s.medals_paid) / s.medals_bet; };
  for (size_t i = 0; i + 1 < played.size(); ++i) {
    EXPECT_GT(rate(perfect), rate(played[i])) << "player " << i;
    EXPECT_GE(*perfect.skill.LinedUpShare(sim::SmallRole::Single),
              *played[i].skill.LinedUpShare(sim::SmallRole::Single));
    EXPECT_GE(*perfect.skill.JacHitShare(perfect.jac_wins), *played[i].skill.JacHitShare(played[i].jac_wins));
  }
  for (int i = 0; i < sim::kSmallRoleCount; ++i) {
    const sim::SmallRole role = static_cast<sim::SmallRole>(i);
    EXPECT_GT(perfect.skill.Drawn(role), 100) << sim::SmallRoleName(role);
    // A replay drawn (3 medals) may give way to an 8 that the left reel stopped last lines up by
    // its nine-symbol slide; every other role drawn is lined up.
    if (role == sim::SmallRole::Replay) continue;
    EXPECT_EQ(perfect.skill.LinedUp(role), perfect.skill.Drawn(role)) << sim::SmallRoleName(role);
  }
  EXPECT_EQ(perfect.jac_wins, perfect.skill.jac_wins_drawn) << "a JAC win drawn is always within a turn's reach";
}

}  // namespace
