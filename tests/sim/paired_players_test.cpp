// Players set against one another on the same seeds: the paired difference of their payout rates,
// and the table of every player played in shards and merged into the table of one run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sim/figures/confidence.h"
#include "sim/report/merge.h"
#include "sim/figures/paired_difference.h"
#include "tests/sim/sim_program.h"

namespace {

sim::RatioSample SampleOf(const std::vector<sim::RunPayout>& runs) {
  sim::RatioSample sample;
  for (const sim::RunPayout& r : runs) sample.Add(r.bet, r.paid);
  return sample;
}

TEST(PairedDifference, IsTheIntervalOfEachRunsDifferenceOfResiduals) {
  // Two players on the same four seeds: the second pays more, and its good runs are the first's.
  const std::vector<sim::RunPayout> reference = {{1, 300, 240}, {2, 450, 600}, {3, 120, 30}, {4, 600, 660}};
  const std::vector<sim::RunPayout> player = {{1, 290, 260}, {2, 480, 700}, {3, 150, 60}, {4, 570, 690}};
  const sim::RatioSample a = SampleOf(reference), b = SampleOf(player);
  const sim::Interval paired = sim::PairedDifference(a, b, sim::PairRuns(reference, player));

  // Worked run by run: each run's linearised share of the difference, and their spread.
  const double ra = 1530.0 / 1470.0, rb = 1710.0 / 1490.0;
  double squares = 0;
  for (size_t k = 0; k < reference.size(); ++k) {
    const double d =
        (player[k].paid - rb * player[k].bet) / 1490.0 - (reference[k].paid - ra * reference[k].bet) / 1470.0;
    squares += d * d;
  }
  const double half = 3.182 * std::sqrt(squares * 4 / 3);  // Student's t, 3 degrees of freedom
  ASSERT_TRUE(paired.known);
  EXPECT_NEAR(paired.estimate, rb - ra, 1e-12);
  EXPECT_NEAR(paired.high - paired.estimate, half, 1e-9);
  EXPECT_NEAR(paired.estimate - paired.low, half, 1e-9);
  // The runs move together, so the pairing narrows the interval of the two rates taken apart.
  const sim::Interval apart = sim::UnpairedDifference(a, b);
  EXPECT_LT(paired.high - paired.low, (apart.high - apart.low) / 2);
  // Set the other way round, the difference changes its sign and keeps its width.
  const sim::Interval reversed = sim::PairedDifference(b, a, sim::PairRuns(reference, player).Swapped());
  EXPECT_NEAR(reversed.estimate, -paired.estimate, 1e-12);
  EXPECT_NEAR(reversed.high - reversed.low, paired.high - paired.low, 1e-12);
}

TEST(PairedDifference, PairsOnlyTheRunsBothPlayed) {
  struct Case {
    const char* what;
    std::vector<sim::RunPayout> first, second;
    long long runs;
  };
  const Case cases[] = {
      {"the same runs", {{1, 3, 1}, {2, 5, 2}}, {{1, 7, 4}, {2, 11, 6}}, 2},
      {"a run cut short for one of them", {{1, 3, 1}, {2, 5, 2}, {3, 6, 6}}, {{1, 7, 4}, {2, 11, 6}}, 2},
      {"the runs of other shards", {{1, 3, 1}, {4, 5, 2}}, {{2, 7, 4}, {4, 11, 6}}, 1},
      {"none", {}, {{1, 7, 4}}, 0},
  };
  for (const Case& c : cases) {
    const sim::PairedSums sums = sim::PairRuns(c.first, c.second);
    EXPECT_EQ(sums.runs, c.runs) << c.what;
  }
  const sim::PairedSums sums = sim::PairRuns(cases[1].first, cases[1].second);
  EXPECT_EQ(sums.x_x, 3 * 7 + 5 * 11);
  EXPECT_EQ(sums.x_y, 3 * 4 + 5 * 6);
  EXPECT_EQ(sums.y_x, 1 * 7 + 2 * 11);
  EXPECT_EQ(sums.y_y, 1 * 4 + 2 * 6);
  EXPECT_FALSE(sim::PairedDifference(SampleOf(cases[2].first), SampleOf(cases[2].second),
                                     sim::PairRuns(cases[2].first, cases[2].second))
                   .known)
      << "one paired run gives no interval";
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The table without what measures the processor rather than the play: the players' times, the
// checksums that cover them, and the games a second.
std::string WithoutTiming(const std::string& json) {
  static const std::regex timing(
      R"re(,"(wall_seconds|cpu_seconds|threads|games_per_second|games_per_cpu_second|shards)":(null|[0-9.]+)|,"checksum":"[0-9a-f]+")re");
  return std::regex_replace(json, timing, "");
}

TEST(PlayersInShards, MergeIntoTheTableOfOneRunWithItsPairedDifferences) {
  const std::string dir = testing::TempDir() + "players_in_shards";
  std::filesystem::create_directories(dir);
  const std::vector<std::string> run = {"--player", "all", "--runs", "5", "--seed", "21", "--threads", "2"};
  std::vector<std::string> whole_args = run;
  whole_args.insert(whole_args.end(), {"--json", "--versus", "casual", "--skill-plot", dir + "/whole.svg"});
  const auto whole = sim_testing::Sim(whole_args);
  ASSERT_EQ(whole.exit_code, 0) << whole.err;

  std::vector<std::string> files;
  for (const char* shard : {"2/3", "1/3", "3/3"}) {
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--shard", shard, "--json"});
    const auto part = sim_testing::Sim(args);
    ASSERT_EQ(part.exit_code, 0) << part.err;
    const std::string path = dir + "/shard-" + std::string(1, shard[0]) + ".json";
    std::ofstream(path) << part.out;
    files.push_back(path);
  }
  std::vector<std::string> merge = {sim_testing::kSim, "merge",        "--json",           "--versus",
                                    "casual",          "--skill-plot", dir + "/merged.svg"};
  merge.insert(merge.end(), files.begin(), files.end());
  const auto merged = testing_support::RunProgram(merge);
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(WithoutTiming(merged.out), WithoutTiming(whole.out));
  EXPECT_NE(merged.out.find("\"paired\":{\"versus\":\"casual\",\"differences\":[{\"player\":\"auto\","),
            std::string::npos);
  EXPECT_EQ(FileText(dir + "/merged.svg"), FileText(dir + "/whole.svg"));

  // The text shows the same table, the difference of each player against the one chosen.
  const auto text =
      testing_support::RunProgram({sim_testing::kSim, "merge", "--versus=perfect", files[0], files[1], files[2]});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("merged from 3 shards"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("paired differences: payout rate less perfect's"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\ncasual "), std::string::npos) << text.out;

  // Paired sums edited by hand are found out.
  const std::string first = FileText(files[0]);
  const std::string edited = std::regex_replace(first, std::regex(R"re("paid_paid":([0-9]+))re"), "\"paid_paid\":1$1",
                                                std::regex_constants::format_first_only);
  std::ofstream(dir + "/edited.json") << edited;
  const auto refused =
      testing_support::RunProgram({sim_testing::kSim, "merge", dir + "/edited.json", files[1], files[2]});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("paired.checksum: does not match"), std::string::npos) << refused.err;
}

}  // namespace
