// The --json summary, byte for byte: other machines read it back (merge) and people keep it, so
// how each number and name is written must not drift when the code that writes it changes.
#include <gtest/gtest.h>

#include <string>

#include "sim/report/merge.h"
#include "sim/report/summary.h"

namespace {

// Two whole runs and a cut one, a key script whose name is not all UTF-8, and a sum beyond 64
// bits: every kind of number the summary writes, and every way it escapes a name.
sim::Summary SmallSummary() {
  sim::Summary summary;
  sim::Statistics& s = summary.stats;
  s.runs = 3;
  s.first_run = 1;
  s.last_run = 3;
  s.games = 1210;
  // In the order ordinary, big, reg, jac; the four must add up to games: 1000 + 150 + 24 + 36 =
  // 1210.
  s.games_by_kind = {1000, 150, 24, 36};
  // With medals_paid this gives the payout rate, 3412 / 3300 = 1.033939, and the balance, 3412 -
  // 3300 = 112 medals, or 2352 at the price of 21.
  s.medals_bet = 3300;
  s.medals_paid = 3412;
  s.big_count = 5;
  s.reg_count = 2;
  s.jac_ins = 9;
  s.jac_wins = 30;
  s.lottery_games = 980;
  // In the order big, reg, single, pay15, replay, pay8. Each rate is taken over lottery_games, and
  // sigmas is its distance from the table in standard errors: 60 / 980 = 0.06122 against 0.0375 is
  // 3.909.
  s.roles_drawn = {4, 3, 60, 5, 135, 70};
  // One game over, one thanks, none closed and one limit: three runs, of which the limit one is
  // the cut run, so the chance of thanks is 1 of 2 whole runs.
  s.ends = {1, 1, 0, 1};
  s.virtual_ms = 5'000'123;
  s.refused_presses = 2;
  s.total_games = 1000;
  // A sample keeps only its count, sums and sums of products, so xx becomes 1500² + 1800² =
  // 5490000 and xy 1500 * 1300 + 1800 * 2112 = 5751600.
  s.payout_sample.Add(1500, 1300);
  s.payout_sample.Add(1800, 2112);
  // Both pairs have 200 games per BIG, so there is no spread and the interval closes to 200.00 at
  // both ends.
  s.big_sample.Add(400, 2);
  s.big_sample.Add(600, 3);
  s.reg_sample.Add(400, 1);
  s.reg_sample.Add(600, 1);
  // Replaces the 520000 that the two Adds gave. The value is parsed from text because no 64-bit
  // integer holds it; cut to 64 bits it would be 0.
  s.reg_sample.sum_xx = sim::ParseWideInt("36893488147419103232").value();  // 2^65
  // Pairs of value and how often it came. A percentile is a value that occurred, never a mean of
  // two: the median of 0 and 1210 is written as 0.
  s.medals_at_end = {{0, 1}, {1210, 1}};
  s.run_lengths = {{380, 1}, {520, 1}};
  // 2 + 3 + 2 = 7 intervals, one for each of the 5 BIGs and 2 REGs.
  s.bonus_intervals = {{12, 2}, {140, 3}, {301, 2}};
  s.first_bonus = {{12, 1}, {140, 1}};
  s.windows[0].windows = 2;
  s.windows[0].over = 1;
  // Rates are in thousandths: 3100 is written as 3.100 and lies above this window's upper limit of
  // 300 percent, hence the one in over. The other windows stay empty and their percentiles are
  // written as null.
  s.windows[0].rates = {{900, 1}, {3100, 1}};
  s.longest_droughts = {{140, 1}, {301, 1}};
  // Its 310 games and the whole runs' 380 and 520 make up the 1210.
  s.cut_run = sim::RunFigures{3, 3, 310, 300, 300, 1, 0, 900, 880, 402, 350, 380, RunEnd::Limit};
  summary.wall_seconds = 1.5;
  summary.cpu_seconds = 2.25;
  summary.threads = 2;
  // Speed, skip, runs and shard are left at their defaults, which the expected text spells out, so
  // a changed default fails the test too.
  sim::SettingsEcho echo;
  echo.version = "1.06";
  echo.build = "1.06-0123456789abcdef";
  // Run n has seed 7 + n - 1, so runs 1 to 3 are written as seeds 7 to 9.
  echo.seed = 7;
  echo.games = 1210;
  echo.player = "auto";
  echo.medal_price = 21;
  echo.script = "k\xc3\xa9ys\xff\t\"q\\.txt";
  echo.script_sha256 = "5e1f";
  summary.settings = echo;
  return summary;
}

constexpr const char* kSmallSummaryJson =
    R"({"version":"1.06","build":"1.06-0123456789abcdef","settings":{"seed":7,"games":1210,"runs":null,)"
    R"("speed":2,"skip":7,"player":"auto","medal_price":21,"script":"k)"
    "\xc3\xa9"
    R"(ys\u00ff\u0009\"q\\.txt","script_sha256":"5e1f","shard":null},"run_seeds":{"first":7,"last":9},)"
    R"("games":1210,"runs":3,"whole_runs":2,"total_games":1000,"games_by_kind":{"ordinary":1000,"big":150,)"
    R"("reg":24,"jac":36},"medals_bet":3300,"medals_paid":3412,"payout_rate":1.033939,)"
    R"("payout_rate_replays_as_bets":1.033939,"payout_interval":{"low":-0.898213,"high":2.966091},)"
    R"("games_to_halve_interval":4840,"big":{"count":5,"odds":200.00,"interval":{"low":200.00,)"
    R"("high":200.00}},"reg":{"count":2,"odds":500.00,"interval":{"low":0.00,"high":null}},)"
    R"("jac":{"series":11,"games":36,"wins":30},"skill":{"lined_up":{"single":{"drawn":0,"lined_up":0,)"
    R"("rate":null},"pay15":{"drawn":0,"lined_up":0,"rate":null},"replay":{"drawn":0,"lined_up":0,)"
    R"("rate":null},"pay8":{"drawn":0,"lined_up":0,"rate":null}},"big_delay":{"bonuses":0,"games":0,)"
    R"("mean":null},"reg_delay":{"bonuses":0,"games":0,"mean":null},"jac_hits":{"drawn":0,"won":30,)"
    R"("rate":null},"replays":0},"lottery":{"games":980,"roles":{"big":{"drawn":4,"rate":0.00408163,)"
    R"("table":0.00416667,"sigmas":-0.041},"reg":{"drawn":3,"rate":0.00306122,"table":0.00277778,)"
    R"("sigmas":0.169},"single":{"drawn":60,"rate":0.06122449,"table":0.03750000,"sigmas":3.909},)"
    R"("pay15":{"drawn":5,"rate":0.00510204,"table":0.02500000,"sigmas":-3.990},"replay":{"drawn":135,)"
    R"("rate":0.13775510,"table":0.12500000,"sigmas":1.207},"pay8":{"drawn":70,"rate":0.07142857,)"
    R"("table":0.08750000,"sigmas":-1.781}}},"ends":{"game_over":1,"thanks":1,"closed":0,"limit":1},)"
    R"("refused_presses":2,"thanks_chance":{"estimate":0.500000,"low":0.094531,"high":0.905469},)"
    R"("medals_at_end":{"count":2,"p5":0,"p25":0,"median":0,"p75":1210,"p95":1210},)"
    R"("run_lengths":{"count":2,"p5":380,"p25":380,"median":380,"p75":520,"p95":520},)"
    R"("bonus_intervals":{"count":7,"p5":12,"p25":12,"median":140,"p75":301,"p95":301},)"
    R"("first_bonus":{"count":2,"p5":12,"p25":12,"median":12,"p75":140,"p95":140},"runs_without_bonus":1,)"
    R"("bonus_intervals_lottery":{"p5":8,"p25":42,"median":100,"p75":199,"p95":430},)"
    R"("type_test_windows":{"400":{"upper_percent":300,"lower_percent":0,"windows":2,"over":1,"under":0,)"
    R"("rate":{"p5":0.900,"p25":0.900,"median":0.900,"p75":3.100,"p95":3.100}},"6000":{"upper_percent":150,)"
    R"("lower_percent":0,"windows":0,"over":0,"under":0,"rate":{"p5":null,"p25":null,"median":null,)"
    R"("p75":null,"p95":null}},"17500":{"upper_percent":120,"lower_percent":55,"windows":0,"over":0,)"
    R"("under":0,"rate":{"p5":null,"p25":null,"median":null,"p75":null,"p95":null}}},)"
    R"("drought":{"longest":301,"per_run":{"count":2,"p5":140,"p25":140,"median":140,"p75":301,"p95":301}},)"
    R"("balance":{"medals":112,"medal_price":21,"money":2352},"cut_run":{"run":3,"seed":3,"games":310,)"
    R"("total_games":300,"big":1,"reg":0,"bet":900,"paid":880,"peak_credits":402,)"
    R"("lowest_credits":350,"credits_at_end":380,"end":"limit"},"sums":{"payout":{"n":2,"x":3300,"y":3412,)"
    R"("xx":5490000,"yy":6150544,"xy":5751600},"big":{"n":2,"x":1000,"y":5,"xx":520000,"yy":13,"xy":2600},)"
    R"("reg":{"n":2,"x":1000,"y":2,"xx":36893488147419103232,"yy":2,"xy":1000},"jac_ins":9,)"
    R"("machine_ms":5000123,"medals_at_end":[[0,1],[1210,1]],"run_lengths":[[380,1],[520,1]],)"
    R"("bonus_intervals":[[12,2],[140,3],[301,2]],"first_bonus":[[12,1],[140,1]],)"
    R"("window_rates":{"400":[[900,1],[3100,1]],"6000":[],"17500":[]},"longest_droughts":[[140,1],[301,)"
    R"(1]]},"machine_hours":1.389,"run_numbers":{"first":1,"last":3},"wall_seconds":1.500,)"
    R"("cpu_seconds":2.250,"threads":2,"games_per_second":807,"games_per_cpu_second":538,"shards":1,)"
    R"("checksum":"97611a6e6b9d3e19bcad5cc6acbfbec75eaaa5063e8c74d50caf9cb2de32eb03"})"
    "\n";

TEST(SummaryJson, ASmallSummaryIsWrittenByteForByte) {
  EXPECT_EQ(sim::FormatSummaryJson(SmallSummary()), kSmallSummaryJson);
}

TEST(SummaryJson, ASmallSummaryIsReadBackAsItWas) {
  const sim::Summary read = sim::ReadSummaryJson(kSmallSummaryJson);
  // The script name must come back with the single byte ff, not with the UTF-8 form of U+00FF.
  EXPECT_EQ(read.settings, SmallSummary().settings);
  // Guards the sum of 2^65, which a reader with 64-bit integers would lose.
  EXPECT_EQ(read.stats.reg_sample, SmallSummary().stats.reg_sample);
  // Writing again also covers the figures that the two comparisons above leave out.
  EXPECT_EQ(sim::FormatSummaryJson(read), kSmallSummaryJson);
}

}  // namespace
