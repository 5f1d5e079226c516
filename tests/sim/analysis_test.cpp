// The analyst's figures: shards merge into the summary of one simulation, the CSV tables add up
// to the summary, the run cut off by the game limit is kept apart, margins of error and quantiles
// come out as worked by hand, and a role never drawn reads "never".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "sim/report/csv_tables.h"
#include "sim/report/intervals_svg.h"
#include "sim/report/merge.h"
#include "sim/report/sha256.h"
#include "sim/report/summary.h"
#include "tests/sim/sim_support.h"

namespace {

// A summary's JSON without its timing fields.
// The summary without its timing, and without the checksum that covers the timing.
std::string WithoutTiming(const std::string& json) {
  static const std::regex timing(
      R"re(,"(wall_seconds|cpu_seconds|threads|games_per_second|games_per_cpu_second|shards)":(null|[0-9.]+)|,"checksum":"[0-9a-f]+")re");
  return std::regex_replace(json, timing, "");
}

sim::SimulationResult Play(std::optional<long long> games, std::optional<long long> runs, long long shard,
                           long long shards, int threads) {
  sim::SimulationSettings settings;
  settings.game_limit = games;
  settings.run_limit = runs;
  settings.seed = 11;
  settings.threads = threads;
  settings.shard_index = shard;
  settings.shard_count = shards;
  return sim::RunSimulation(settings);
}

sim::SettingsEcho Echo(const std::string& shard) {
  sim::SettingsEcho echo;
  echo.version = "test";
  echo.seed = 11;
  echo.runs = 7;
  echo.shard = shard;
  return echo;
}

TEST(Shards, MergedShardsGiveTheSummaryOfOneSimulation) {
  const sim::SimulationResult whole = Play(std::nullopt, 7, 1, 1, 2);
  const sim::Summary one{whole.stats, whole.wall_seconds, whole.cpu_seconds, 2, Echo("")};

  std::vector<sim::Summary> shards;
  for (long long k : {3, 1, 2}) {  // in any order
    const sim::SimulationResult part = Play(std::nullopt, 7, k, 3, static_cast<int>(k % 2 + 1));
    EXPECT_EQ(part.stats.runs, k == 1 ? 3 : 2);
    const sim::Summary summary{part.stats, part.wall_seconds, part.cpu_seconds, 1, Echo(std::to_string(k) + "/3")};
    // Through the JSON text, as the merge command reads it.
    shards.push_back(sim::ReadSummaryJson(sim::FormatSummaryJson(summary)));
  }
  const sim::Summary merged = sim::MergeSummaries(shards);
  EXPECT_EQ(WithoutTiming(sim::FormatSummaryJson(merged)), WithoutTiming(sim::FormatSummaryJson(one)));
  // The type-test windows and droughts are among what merges.
  EXPECT_GT(whole.stats.windows[0].windows, 0);
  EXPECT_EQ(merged.stats.windows[0].windows, whole.stats.windows[0].windows);
  EXPECT_EQ(merged.stats.windows[0].rates, whole.stats.windows[0].rates);
  EXPECT_EQ(merged.stats.longest_droughts, whole.stats.longest_droughts);
  EXPECT_EQ(sim::HistogramCount(merged.stats.longest_droughts), 7);

  // A shard missing, given twice, or from other settings is refused.
  EXPECT_THROW(sim::MergeSummaries({shards[0], shards[1]}), std::runtime_error);
  EXPECT_THROW(sim::MergeSummaries({shards[0], shards[0], shards[1]}), std::runtime_error);
  std::vector<sim::Summary> mixed = shards;
  mixed[1].settings->seed = 12;
  EXPECT_THROW(sim::MergeSummaries(mixed), std::runtime_error);
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cells_in(line);
    for (std::string cell; std::getline(cells_in, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

TEST(Tables, TheRunsAndGamesTablesAddUpToTheSummary) {
  std::string runs_csv = sim::RunsCsvHeader(), games_csv = sim::GamesCsvHeader();
  sim::SimulationSettings settings;
  settings.game_limit = 4000;
  settings.seed = 5;
  settings.threads = 2;
  settings.games_csv = true;
  settings.on_run = [&](const sim::RunResult& run) {
    runs_csv += sim::RunsCsvLine(run.figures);
    games_csv += run.games_csv;
  };
  const sim::Statistics s = sim::RunSimulation(settings).stats;

  const auto runs = CsvRows(runs_csv);
  ASSERT_EQ(runs.size(), static_cast<size_t>(s.runs + 1));
  long long games = 0, big = 0, reg = 0, bet = 0, paid = 0, total = 0, whole = 0;
  const auto column = [&](const char* name) {
    return static_cast<size_t>(std::find(runs[0].begin(), runs[0].end(), name) - runs[0].begin());
  };
  const size_t end = column("end"), lowest = column("lowest_credits"), at_end = column("credits_at_end");
  for (size_t i = 1; i < runs.size(); ++i) {
    ASSERT_EQ(runs[i].size(), runs[0].size());
    games += std::stoll(runs[i][column("games")]);
    total += std::stoll(runs[i][column("total_games")]);
    big += std::stoll(runs[i][column("big")]);
    reg += std::stoll(runs[i][column("reg")]);
    bet += std::stoll(runs[i][column("bet")]);
    paid += std::stoll(runs[i][column("paid")]);
    EXPECT_LE(std::stoll(runs[i][lowest]), std::stoll(runs[i][at_end])) << "lowest credit above the credit at the end";
    EXPECT_GE(std::stoll(runs[i][column("peak_credits")]), std::stoll(runs[i][at_end]))
        << "peak credit below the credit at the end";
    if (runs[i][end] != "limit") ++whole;
  }
  EXPECT_EQ(games, s.games);
  EXPECT_EQ(total, s.total_games);
  EXPECT_EQ(big, s.big_count);
  EXPECT_EQ(reg, s.reg_count);
  EXPECT_EQ(bet, s.medals_bet);
  EXPECT_EQ(paid, s.medals_paid);
  EXPECT_EQ(runs.back()[end], "limit");

  const auto rows = CsvRows(games_csv);
  ASSERT_EQ(rows.size(), static_cast<size_t>(s.games + 1));
  long long game_bet = 0, game_paid = 0, big_starts = 0, big_drawn = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), rows[0].size()) << i;
    game_bet += std::stoll(rows[i][3]);
    game_paid += std::stoll(rows[i][4]);
    if (rows[i][7] == "big") ++big_starts;
    if (rows[i][6].find("big") != std::string::npos) ++big_drawn;
  }
  EXPECT_EQ(game_bet, s.medals_bet);
  EXPECT_EQ(game_paid, s.medals_paid);
  EXPECT_EQ(big_starts, s.big_count);
  EXPECT_GE(big_drawn, s.RolesDrawn(sim::Role::Big));

  // The run cut off by the limit is apart: the spreads hold the whole runs only.
  ASSERT_TRUE(s.cut_run);
  EXPECT_EQ(s.cut_run->end, RunEnd::Limit);
  EXPECT_EQ(sim::HistogramCount(s.medals_at_end), whole);
  EXPECT_EQ(sim::HistogramCount(s.run_lengths), whole);
  EXPECT_EQ(sim::HistogramCount(s.bonus_intervals), s.big_count + s.reg_count);
  EXPECT_NE(sim::FormatSummaryText({s, 0, 0, 1}).find("cut off         run " + std::to_string(s.runs)),
            std::string::npos);
}

// A run played through the collector by hand: so many games of a kind, each betting and paying so
// much.
class HandRun {
 public:
  explicit HandRun(sim::Statistics& stats, long long run) : collector_(stats, run, false) {
    collector_.OnRun(machine_, 1);
  }
  void Games(int count, GameKind kind, int bet, int paid) {
    for (int i = 0; i < count; ++i) {
      collector_.OnLever(machine_, {kind, bet, 0, 0, {}});
      collector_.OnResult(machine_, paid);
    }
  }
  void Bonus(BonusTransition what) { collector_.OnBonus(machine_, what); }
  void End() { collector_.OnEnd(machine_, RunEnd::GameOver); }

 private:
  sim::StatisticsCollector collector_;
  MachineSnapshot machine_;
};

TEST(TypeTestWindows, RatesLimitsAndDroughtsAsWorkedByHand) {
  sim::Statistics stats;
  {
    // 10 ordinary games, a BIG lined up in the 11th (a drought of 10), 30 games of the BIG, then
    // 800 ordinary games and the run's end (a drought of 800).
    HandRun run(stats, 1);
    run.Games(11, GameKind::Ordinary, 3, 0);
    run.Bonus(BonusTransition::BigStart);
    run.Games(30, GameKind::Big, 3, 15);
    run.Bonus(BonusTransition::BigEnd);
    run.Games(800, GameKind::Ordinary, 3, 1);
    run.End();
  }
  {
    // 400 games paying 9 for 3: exactly 300%, at the limit; then 399, a window left unfinished.
    HandRun run(stats, 2);
    run.Games(400, GameKind::Ordinary, 3, 9);
    run.Games(399, GameKind::Ordinary, 3, 0);
    run.End();
  }
  sim::Statistics total;
  total.Merge(stats, 0);
  const sim::WindowFigures& w400 = total.windows[0];
  // Run 1: games 1-400 bet 1200 and paid 30 * 15 + 359 = 809 (674 per mille); games 401-800 paid
  // 400 (333 per mille); games 801-841 are unfinished. Run 2: 3600 of 1200, 3000 per mille.
  EXPECT_EQ(w400.windows, 3);
  EXPECT_EQ(w400.over, 1);
  EXPECT_EQ(w400.under, 0);
  EXPECT_EQ(w400.rates, (sim::Histogram{{333, 1}, {674, 1}, {3000, 1}}));
  EXPECT_EQ(total.windows[1].windows, 0);
  EXPECT_EQ(total.windows[2].windows, 0);
  EXPECT_EQ(total.longest_droughts, (sim::Histogram{{799, 1}, {800, 1}}));

  const std::string text = sim::FormatSummaryText({total, 0, 0, 1});
  EXPECT_NE(text.find("400 games       3 windows: p5 0.333"), std::string::npos) << text;
  EXPECT_NE(text.find("1 (33.33%) paid 300% or more"), std::string::npos) << text;
  EXPECT_NE(text.find("drought           800 ordinary games"), std::string::npos) << text;
}

TEST(TypeTestWindows, TheLimitsAreKeptToTheMedal) {
  // The 17,500-game window betting 52,500 medals: 120% is 63,000 paid, 55% is 28,875.
  const sim::TypeTestWindow& longest = sim::kTypeTestWindows[2];
  struct Case {
    long long paid;
    int over, under;
  };
  for (const Case c : {Case{63'000, 1, 0}, Case{62'999, 0, 0}, Case{28'875, 0, 0}, Case{28'874, 0, 1}}) {
    sim::WindowFigures figures;
    figures.Count(longest, 52'500, c.paid);
    EXPECT_EQ(figures.over, c.over) << c.paid;
    EXPECT_EQ(figures.under, c.under) << c.paid;
  }
  // A window betting nothing (every game on a replay) counts as paying 0.
  EXPECT_EQ(sim::WindowRatePerMille(0, 30), 0);
}

TEST(Balance, MedalsWonOrLostInMoneyAtThePricePerMedal) {
  sim::Statistics s;
  s.games = 100;
  s.medals_bet = 300;
  s.medals_paid = 250;
  sim::SettingsEcho echo;
  echo.medal_price = 20;
  const sim::Summary summary{s, 0, 0, 1, echo};
  EXPECT_NE(sim::FormatSummaryText(summary).find("balance           -50 medals; at 20 a medal -1000 in money, "
                                                 "-10.00 a game"),
            std::string::npos);
  EXPECT_NE(sim::FormatSummaryJson(summary).find("\"balance\":{\"medals\":-50,\"medal_price\":20,\"money\":-1000}"),
            std::string::npos);
}

TEST(Margins, IntervalsAndQuantilesAsWorkedByHand) {
  // Three runs: bet 100, 200, 300; paid 90, 230, 300. R = 620 / 600; residuals y - R x are
  // -13.333, 23.333, -10; their variance 822.222 / 2 = 411.111; standard error
  // sqrt(411.111 / 3) / 200 = 0.0585314; t(2) = 4.303.
  sim::RatioSample sample;
  sample.Add(100, 90);
  sample.Add(200, 230);
  sample.Add(300, 300);
  const sim::Interval i = sim::RatioInterval(sample);
  ASSERT_TRUE(i.known);
  EXPECT_NEAR(i.estimate, 620.0 / 600, 1e-12);
  EXPECT_NEAR(i.high - i.estimate, 4.303 * 0.0585314, 1e-5);
  EXPECT_NEAR(i.estimate - i.low, 4.303 * 0.0585314, 1e-5);
  sim::RatioSample single;
  single.Add(10, 5);
  EXPECT_FALSE(sim::RatioInterval(single).known);
  EXPECT_NEAR(sim::StudentT95(1000), 1.9623, 1e-3);

  // Odds are the reciprocal: 10 bonuses in 2400 games.
  sim::RatioSample bonuses;
  bonuses.Add(1200, 4);
  bonuses.Add(1200, 6);
  const sim::Interval odds = sim::OddsInterval(bonuses);
  EXPECT_NEAR(odds.estimate, 240, 1e-9);
  EXPECT_LT(odds.low, 240);
  EXPECT_TRUE(std::isinf(odds.high));  // two runs cannot rule out a ratio of zero

  const sim::Histogram h = {{1, 2}, {5, 5}, {9, 3}};  // ten samples
  EXPECT_EQ(sim::Quantile(h, 0.05), 1);
  EXPECT_EQ(sim::Quantile(h, 0.2), 1);
  EXPECT_EQ(sim::Quantile(h, 0.25), 5);
  EXPECT_EQ(sim::Quantile(h, 0.7), 5);
  EXPECT_EQ(sim::Quantile(h, 0.95), 9);
  EXPECT_EQ(sim::Quantile({}, 0.5), std::nullopt);
  // Half the waits of a 1-in-144 chance are over by game 100.
  EXPECT_EQ(sim::GeometricQuantile(1.0 / 144, 0.5), 100);

  // Wide sums survive their text.
  const sim::WideInt big = static_cast<sim::WideInt>(1) << 100;
  EXPECT_EQ(sim::ParseWideInt(sim::WideIntText(-big)), -big);
  EXPECT_EQ(sim::ParseWideInt("12a"), std::nullopt);
}

TEST(Summary, ARoleNeverDrawnReadsNever) {
  sim::Statistics s;
  s.runs = 1;
  s.games = s.lottery_games = 50;
  s.games_by_kind[0] = 50;
  s.roles_drawn[static_cast<int>(sim::Role::Replay)] = 7;
  const std::string text = sim::FormatSummaryText({s, 0, 0, 1});
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n  big +0   never +1/240\.00)"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n  replay +7   1/7\.14)"))) << text;
  EXPECT_NE(text.find("BIG               0 (none in 50 ordinary games)"), std::string::npos) << text;
  EXPECT_EQ(text.find("1/0.00"), std::string::npos) << text;
  EXPECT_NE(text.find("on 1 thread,"), std::string::npos) << "one run plays on one thread: " << text;
}

TEST(IntervalsSvg, DrawsABarPerStepAndTheLotteryCurve) {
  sim::Histogram h;
  for (long long g = 1; g <= 400; ++g) h[g] = 1000 - 2 * g;
  h[5000] = 1;  // one wait beyond the drawn range
  const std::string svg = sim::IntervalsSvg(h, 1.0 / 144);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(svg.find("1 longer waits not drawn"), std::string::npos);
  size_t bars = 0;
  for (size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1)) ++bars;
  EXPECT_EQ(bars, 40u + 1u);  // bars of 10 games up to 400, and the legend's swatch
}

}  // namespace

namespace {

std::string Command(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, pipe)) > 0) out.append(block, n);
  pclose(pipe);
  return out;
}

TEST(SettingsEcho, TheJsonSummaryCarriesWhatItCameFrom) {
  const std::string script = ::testing::TempDir() + "/echo_keys.txt";
  {
    std::FILE* f = std::fopen(script.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("1000 space\n3000 b\n3500 n\n4000 m\n", f);
    std::fclose(f);
  }
  const std::string json = Command(std::string(LUMINARIO_BINARY_DIR) +
                                   "/luminario-sim --games 5 --seed 3 --speed 4 "
                                   "--skip 9 --no-progress --json --input '" +
                                   script + "'");
  const sim::Summary summary = sim::ReadSummaryJson(json);
  ASSERT_TRUE(summary.settings);
  const sim::SettingsEcho& e = *summary.settings;
  EXPECT_FALSE(e.version.empty());
  EXPECT_EQ(e.seed, 3u);
  EXPECT_EQ(e.games, 5);
  EXPECT_EQ(e.runs, std::nullopt);
  EXPECT_EQ(e.machine.speed, 4);
  EXPECT_EQ(e.machine.skip, 9);
  EXPECT_EQ(e.player, "script");  // the key script played every run, not auto mode
  EXPECT_EQ(e.script, script);
  EXPECT_EQ(e.script_sha256, sim::Sha256Hex("1000 space\n3000 b\n3500 n\n4000 m\n"));
  EXPECT_EQ(summary.stats.games, 5);  // one game a run, each run playing the script
}

}  // namespace
