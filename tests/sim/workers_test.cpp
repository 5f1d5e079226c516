// Worker threads: never more than the cores or the runs to play, whatever --threads asks, and the
// same results as one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/sim/sim_support.h"

namespace {

TEST(Workers, NeverMoreThanTheCoresOrTheRunsNeeded) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  struct Case {
    int threads;
    std::optional<long long> games, runs;
    int most;  // the most workers that may play
  };
  const Case cases[] = {
      {1024, 3000, std::nullopt, cores},
      {1024, std::nullopt, 1, 1},
      {64, std::nullopt, 3, std::min(cores, 3)},
      {1, 3000, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    sim::SimulationSettings settings;
    settings.seed = 5;
    settings.game_limit = c.games;
    settings.run_limit = c.runs;
    settings.threads = 1;
    const sim_testing::Played one = sim_testing::PlayWithTrace(settings);
    settings.threads = c.threads;
    const sim_testing::Played many = sim_testing::PlayWithTrace(settings);
    EXPECT_GE(many.result.threads, 1) << c.threads;
    EXPECT_LE(many.result.threads, c.most) << c.threads << " threads asked";
    EXPECT_TRUE(one.trace == many.trace) << c.threads << " threads asked";
    EXPECT_EQ(one.result.stats.games, many.result.stats.games) << c.threads << " threads asked";
  }
}

}  // namespace
