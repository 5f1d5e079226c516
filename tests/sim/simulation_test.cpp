// Many runs on several threads: the same seed gives the same trace and the same summary on any
// number of threads, also when the game limit falls on or next to a run's own end.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "sim/run.h"
#include "sim/report/summary.h"
#include "tests/sim/sim_support.h"

namespace {

std::string SummaryOf(const sim::SimulationResult& result) {
  // Everything but the timings.
  return sim::FormatSummaryJson(sim::Summary{result.stats, 0, 0, 1});
}

sim_testing::Played Play(std::optional<long long> games, std::optional<long long> runs, int threads) {
  sim::SimulationSettings settings;
  settings.game_limit = games;
  settings.run_limit = runs;
  settings.seed = 11;
  settings.threads = threads;
  settings.slump_runs = 10;
  return sim_testing::PlayWithTrace(settings);
}

TEST(Simulation, TheSameSeedGivesTheSameTraceAndSummaryOnAnyNumberOfThreads) {
  // The first run's own length, to put the limit on and next to its end.
  const sim_testing::Played first = Play(std::nullopt, 1, 1);
  const long long own = first.result.stats.games;
  ASSERT_EQ(first.result.stats.Ends(RunEnd::Limit), 0);

  for (long long limit : {own - 1, own, own + 1, own + 2500}) {
    const sim_testing::Played one = Play(limit, std::nullopt, 1);
    EXPECT_EQ(one.result.stats.games, limit);
    for (int threads : {2, 3}) {
      const sim_testing::Played many = Play(limit, std::nullopt, threads);
      EXPECT_TRUE(one.trace == many.trace) << "limit " << limit << ", " << threads << " threads";
      EXPECT_EQ(SummaryOf(one.result), SummaryOf(many.result)) << "limit " << limit << ", " << threads << " threads";
      ASSERT_EQ(one.result.stats.slumps.size(), many.result.stats.slumps.size());
      for (size_t i = 0; i < one.result.stats.slumps.size(); ++i)
        EXPECT_EQ(one.result.stats.slumps[i].net, many.result.stats.slumps[i].net);
    }
  }
}

TEST(Simulation, ARunLimitPlaysWholeRuns) {
  const sim_testing::Played one = Play(std::nullopt, 2, 1);
  const sim_testing::Played two = Play(std::nullopt, 2, 2);
  EXPECT_EQ(one.result.stats.runs, 2);
  EXPECT_EQ(one.result.stats.Ends(RunEnd::Limit), 0);
  EXPECT_TRUE(one.trace == two.trace);
  EXPECT_EQ(SummaryOf(one.result), SummaryOf(two.result));
}

TEST(Simulation, TheGameLimitEndsTheLastRunAfterItsResult) {
  const sim_testing::Played played = Play(40, std::nullopt, 2);
  EXPECT_EQ(played.result.stats.games, 40);
  EXPECT_EQ(played.result.stats.runs, 1);
  EXPECT_EQ(played.result.stats.Ends(RunEnd::Limit), 1);
  const std::string tail = played.trace.substr(played.trace.rfind("{\"ev\":\"result\""));
  EXPECT_EQ(tail.find("{\"ev\":\"result\",\"run\":1,\"game\":40,"), 0u) << tail;
  EXPECT_NE(tail.find("\n{\"ev\":\"end\",\"run\":1,\"game\":40,\"reason\":\"limit\""), std::string::npos) << tail;
}

// Another thread's cancel ends a run before its next game, whoever plays it; its results are
// not used.
TEST(Simulation, ARunNoLongerWantedEndsBeforeItsNextGame) {
  const std::atomic<bool> cancel{true};
  for (sim::PlayerKind player : {sim::PlayerKind::Auto, sim::PlayerKind::Casual}) {
    SCOPED_TRACE(sim::PlayerName(player));
    sim::RunSettings settings;
    settings.player = player;
    settings.cancel = &cancel;
    settings.game_limit = 3;  // what a run that missed the cancel would play
    const sim::RunResult run = sim::PlayRun(settings);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(run.games, 0);
  }
}

}  // namespace
