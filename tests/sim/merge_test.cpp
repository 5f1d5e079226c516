// Merging shards' summaries under hostile input: every summed field is merged, and what does not
// belong together (a relabelled copy, another build, forged numbers, a missing shard) is refused
// with the key or the file at fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "sim/figures/confidence.h"
#include "sim/report/merge.h"
#include "sim/figures/run_figures.h"
#include "sim/report/summary.h"
#include "tests/sim/sim_support.h"
#include "tests/sim/sim_program.h"
#include "tests/support/program_run.h"
#include "tests/support/test_sheet.h"

namespace {

// The three shards of seven runs, each as its own simulation would print it.
const std::vector<sim::Summary>& Shards() {
  // The simulations run once, on the first call, and the result is shared by the tests here. It is
  // handed out const, so a test that needs a change copies it first.
  static const std::vector<sim::Summary> shards = [] {
    std::vector<sim::Summary> made;
    for (long long k = 1; k <= 3; ++k) {
      sim::SimulationSettings settings;
      // With the game limit cleared, the run limit bounds the play, so the number of runs in each
      // shard is known beforehand.
      settings.game_limit = std::nullopt;
      settings.run_limit = 7;
      settings.seed = 11;
      // Shard K of N takes runs K, K + N and so on. Of seven runs, shard 1 holds 1, 4 and 7, shard
      // 2 holds 2 and 5, and shard 3 holds 3 and 6.
      settings.shard_index = k;
      settings.shard_count = 3;
      const sim::SimulationResult part = sim::RunSimulation(settings);
      // The echo is filled in by hand and must repeat the settings above: the merge checks the
      // shard label and the number of runs against the runs counted in the statistics.
      sim::SettingsEcho echo;
      echo.version = "1.06";
      echo.build = "1.06-test";
      echo.seed = 11;
      echo.runs = 7;
      echo.shard = std::to_string(k) + "/3";
      made.push_back({part.stats, part.wall_seconds, part.cpu_seconds, 1, echo});
    }
    return made;
  }();
  return shards;
}

// Gives the message of the exception the action throws, or an empty text if it throws none. A test
// that looks for part of a message therefore also fails when nothing is refused. Only exceptions
// derived from std::exception are caught.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(Merge, RefusesSummariesThatDoNotBelongTogether) {
  struct Case {
    const char* what;
    std::function<void(std::vector<sim::Summary>&)> change;
    const char* error;  // in the message
  };
  // The cases edit summaries in memory and never pass through JSON, so no checksum gets in the
  // way: what refuses them is the merge's own comparison of labels, runs and settings.
  const Case cases[] = {
      {"a copy of shard 1 relabelled 2/3",
       [](auto& s) {
         // The statistics still hold the three runs 1, 4 and 7, while label 2/3 promises two, runs
         // 2 and 5. Only that count gives the copy away, since the label itself is well formed.
         s[1] = s[0];
         s[1].settings->shard = "2/3";
       },
       "summary 2: holds 3 runs (runs 1 to 7), not the 2 of shard 2/3 of 7"},
      {"label 0/3", [](auto& s) { s[0].settings->shard = "0/3"; }, "summary 1: settings.shard: \"0/3\" is not K/N"},
      {"label 4/3", [](auto& s) { s[2].settings->shard = "4/3"; }, "summary 3: settings.shard: \"4/3\" is not K/N"},
      {"label with junk", [](auto& s) { s[0].settings->shard = "1/3 junk"; }, "\"1/3 junk\" is not K/N"},
      {"a shard of another count", [](auto& s) { s[1].settings->shard = "2/4"; },
       "is of 4 shards, but summary 1 is of 3"},
      {"a shard given twice", [](auto& s) { s[2] = s[1]; }, "summary 3: shard 2/3 is given twice (also summary 2)"},
      {"two whole sequences",
       [](auto& s) {
         // Played to a game limit, so that no count of runs is promised.
         s.resize(2);
         // An empty label stands for the whole sequence. Build and seed stay equal in both
         // summaries, so the repetition is the thing left to refuse.
         for (auto& shard : s) {
           shard.settings->shard.clear();
           shard.settings->runs.reset();
           shard.settings->games = 1000;
         }
       },
       "summary 2: the whole sequence (no --shard) is given twice (also summary 1)"},
      {"another build", [](auto& s) { s[2].settings->build = "1.06-other"; }, "summaries of different builds"},
      {"another seed", [](auto& s) { s[1].settings->seed = 12; }, "summary 2: settings.seed: differs from summary 1's"},
      {"another script", [](auto& s) { s[1].settings->script_sha256 = "ab"; }, "settings.script_sha256: differs"},
      {"a shard missing", [](auto& s) { s.erase(s.begin() + 1); }, "1 of 3 shards missing: 2/3 (--partial"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, as the change works in place and would otherwise carry over into
    // the next one.
    std::vector<sim::Summary> shards = Shards();
    c.change(shards);
    const std::string error = ErrorOf([&] { sim::MergeSummaries(shards); });
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Merge, TheSameScriptUnderTwoNamesMerges) {
  std::vector<sim::Summary> shards = Shards();
  // Scripts are compared by their digest, not by their path: the three names below differ, yet the
  // summaries count as played from the same keys.
  for (auto& s : shards) s.settings->script_sha256 = "5e1f";
  shards[0].settings->script = "keys.txt";
  shards[1].settings->script = "./keys.txt";
  shards[2].settings->script = "/home/me/keys.txt";
  EXPECT_EQ(ErrorOf([&] { sim::MergeSummaries(shards); }), "");
}

TEST(Merge, APartialMergeListsTheMissingShardsAndIsNotMergedAgain) {
  sim::SummaryMerger merger;
  // Only the last shard is added, so both shards before it must be listed as missing. The name
  // passed along is the file the summary came from.
  merger.Add(Shards()[2], "c.json");
  // The argument true allows gaps; without it, Result throws when a shard is missing.
  const sim::Summary partial = merger.Result(true);
  EXPECT_EQ(partial.missing_shards, (std::vector<std::string>{"1/3", "2/3"}));
  EXPECT_EQ(partial.stats.runs, Shards()[2].stats.runs);
  EXPECT_NE(sim::FormatSummaryText(partial).find("shards missing: 1/3 2/3"), std::string::npos);
  // The seeds it holds are those of its shard, not every seed from its first run to its last.
  EXPECT_NE(sim::FormatSummaryText(partial).find("run seeds       of shards 3/3 only: shard K/N has runs K, K + N"),
            std::string::npos)
      << sim::FormatSummaryText(partial);
  EXPECT_NE(sim::FormatSummaryJson(partial).find(",\"of_shards\":[\"3/3\"]}"), std::string::npos);
  // The refusal comes on reading the JSON, before the summary could reach a merger.
  const std::string error = ErrorOf([&] { sim::ReadSummaryJson(sim::FormatSummaryJson(partial)); });
  EXPECT_NE(error.find("missing_shards: a partial merge is not merged again"), std::string::npos) << error;
}

TEST(Merge, TheTimeIsTheProcessorTimeOfTheShards) {
  std::vector<sim::Summary> shards = Shards();
  // Three shards of 2.0 s each give the 6.000 s of processor time expected below. The wall times
  // are set too, but the merged JSON must give null for them.
  for (size_t i = 0; i < shards.size(); ++i) {
    shards[i].wall_seconds = 1.0 + static_cast<double>(i);
    shards[i].cpu_seconds = 2.0;
  }
  const sim::Summary merged = sim::MergeSummaries(shards);
  const std::string text = sim::FormatSummaryText(merged);
  EXPECT_NE(text.find("time              6.000 s of processor time in 3 shards"), std::string::npos) << text;
  // No one measured the time of the whole: no wall time, no games a second of it.
  const std::string json = sim::FormatSummaryJson(merged);
  EXPECT_NE(json.find("\"wall_seconds\":null,\"cpu_seconds\":6.000,\"threads\":3,\"games_per_second\":null,"),
            std::string::npos)
      << json;
  // Reading the JSON back and printing it must give the same text, so the null wall time has to
  // survive the round trip.
  EXPECT_EQ(sim::FormatSummaryText(sim::ReadSummaryJson(json)), text);
}

// A shard's JSON with one piece of text replaced.
std::string Edited(const std::string& json, const std::string& from, const std::string& to) {
  // Replaces the first occurrence only. A missing piece throws while the cases are being built, so
  // a change in the JSON's layout stops the test instead of leaving a case with unedited text.
  const size_t at = json.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + from + " in the summary");
  return json.substr(0, at) + to + json.substr(at + from.size());
}

TEST(Merge, RefusesWhatNoSimulationPrintsNamingTheKey) {
  const std::string json = sim::FormatSummaryJson(Shards()[0]);
  // The key, the actual figure and the closing comma together form the text to replace, so that a
  // longer number beginning with the same digits cannot match.
  const std::string games = "\"games\":" + std::to_string(Shards()[0].stats.games) + ",";
  const std::string bet = "\"medals_bet\":" + std::to_string(Shards()[0].stats.medals_bet) + ",";
  // The measured time differs from one execution to the next, so the field is cut out of the JSON:
  // the pattern takes in the rest of the line and its newline, and only the captured field is
  // kept.
  const std::string cpu = std::regex_replace(json, std::regex(R"re(.*("cpu_seconds":[0-9.]+).*\n)re"), "$1");
  const std::string label = "\"shard\":\"1/3\"";
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // Values out of range must be refused by key before the checksum is compared: a count of -898530
  // spoils the checksum as well, yet the error has to name games. Values that are possible in
  // themselves, such as a count of 1, pass that stage and are caught by the checksum.
  const Case cases[] = {
      {"a negative count", Edited(json, games, "\"games\":-898530,"), "games: expected a whole number from 0 to"},
      {"a count beyond 64 bits", Edited(json, bet, "\"medals_bet\":99999999999999999999,"), "medals_bet: expected"},
      {"a count beyond any simulation", Edited(json, bet, "\"medals_bet\":9223372036854775807,"), "medals_bet"},
      {"an infinite time", Edited(json, cpu, "\"cpu_seconds\":1e999"), "cpu_seconds: expected a number of seconds"},
      {"a negative time", Edited(json, cpu, "\"cpu_seconds\":-3"), "cpu_seconds"},
      {"a sum beyond 128 bits",
       std::regex_replace(json, std::regex(R"re("xx":[0-9]+)re"), "\"xx\":1" + std::string(40, '0')),
       "sums.payout.xx: expected a whole number from 0 up"},
      {"a negative histogram count",
       std::regex_replace(json, std::regex(R"re("run_lengths":\[\[([0-9]+),[0-9]+\])re"), "\"run_lengths\":[[$1,-4]"),
       "sums.run_lengths[0]: expected a whole number"},
      {"a key taken out", Edited(json, "\"refused_presses\":0,", ""), "refused_presses: missing"},
      {"a label edited by hand", Edited(json, label, "\"shard\":\"2/3\""), "checksum: does not match"},
      {"a count edited by hand", Edited(json, games, "\"games\":1,"), "checksum: does not match"},
      // The timing and the count of shards are covered too: none can be forged into the merged time line.
      {"a processor time edited by hand", Edited(json, cpu, "\"cpu_seconds\":999999999.5"), "checksum: does not match"},
      {"a wall time edited by hand",
       std::regex_replace(json, std::regex(R"re("wall_seconds":[0-9.]+)re"), "\"wall_seconds\":0.001"),
       "checksum: does not match"},
      {"threads edited by hand", std::regex_replace(json, std::regex(R"re("threads":1,)re"), "\"threads\":64,"),
       "checksum: does not match"},
      {"shards edited by hand", Edited(json, "\"shards\":1,", "\"shards\":1000000,"), "checksum: does not match"},
  };
  // Where a case uses regex_replace and the pattern finds nothing, the JSON stays intact and reads
  // without error. ErrorOf then returns an empty text and the case fails, so a stale pattern does
  // not go unnoticed.
  for (const Case& c : cases) {
    const std::string error = ErrorOf([&] { sim::ReadSummaryJson(c.text); });
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  // The unedited JSON must read without error, which shows that the refusals above come from the
  // edits.
  EXPECT_EQ(ErrorOf([&] { sim::ReadSummaryJson(json); }), "");
}

// A summary whose checksum leaves the timing out, as older builds wrote it, is refused as such.
TEST(Merge, RefusesAnOlderChecksumThatLeavesTheTimingOut) {
  const sim::Summary& shard = Shards()[0];
  std::string json = sim::FormatSummaryJson(shard);
  // Only the checksum text is exchanged; the figures and the timing stay as they were. The reader
  // has to recognise the narrower checksum and say so, rather than report a plain mismatch.
  json = Edited(json, sim::SummaryChecksum(shard), sim::FiguresChecksum(shard));
  const std::string error = ErrorOf([&] { sim::ReadSummaryJson(json); });
  EXPECT_NE(error.find("checksum: covers only the figures before the timing"), std::string::npos) << error;
}

// The table of --player all is told apart from a summary, not reported as a summary without a version.
TEST(Merge, TellsTheTableOfEveryPlayerFromASummary) {
  // An empty list under the key is enough: the table is recognised by its key, not by its
  // contents.
  const std::string error = ErrorOf([] { sim::ReadSummaryJson("{\"players\":[]}"); });
  EXPECT_NE(error.find("the table of --player all"), std::string::npos) << error;
}

// One shard of a million: the error names the first few missing shards and how many, on one short line.
TEST(Merge, NamesTheFirstFewMissingShardsAndTheirCount) {
  sim::Summary one = Shards()[0];
  // A million runs in a million shards leave one run to each, so the counts below are set to run 1
  // alone. With the three runs of the original shard the label would not fit, and that would be
  // reported instead.
  one.settings->runs = 1'000'000;
  one.settings->shard = "1/1000000";
  one.stats.runs = 1;
  one.stats.first_run = one.stats.last_run = 1;
  sim::SummaryMerger merger;
  merger.Add(one, "one.json");
  // One shard of 1000000 is there, so 999999 are missing. Ten are named, 2 to 11, and 999999 - 10
  // = 999989 are left for the count.
  const std::string error = ErrorOf([&] { merger.Result(); });
  EXPECT_EQ(error,
            "999999 of 1000000 shards missing: 2/1000000, 3/1000000, 4/1000000, 5/1000000, 6/1000000, 7/1000000, "
            "8/1000000, 9/1000000, 10/1000000, 11/1000000 and 999989 more (--partial merges what is there)");
  // The same merger is asked again after its Result has thrown, so a refusal must leave the shards
  // already added in place.
  const std::string text = sim::FormatSummaryText(merger.Result(true));
  EXPECT_NE(text.find("shards missing: 2/1000000 3/1000000"), std::string::npos);
  // Naming every missing shard would take millions of characters, as "/1000000" alone is eight for
  // each.
  EXPECT_LT(text.size(), 10000u);
}

TEST(Merge, SumsTooLargeToHoldAreRefusedNotWrapped) {
  sim::Statistics big;
  big.runs = 1;
  big.games = LLONG_MAX;
  sim::Statistics more = big;
  // Signed overflow is undefined in C++, so the sum has to be checked before it is made, not
  // recognised afterwards by a negative result.
  EXPECT_THROW(big.Merge(more, 0), std::overflow_error);

  sim::Histogram h{{5, LLONG_MAX}};
  // Both histograms count the same value, 5, so it is that single count that would overflow. In
  // the next check each count fits and only their total does not.
  EXPECT_THROW(sim::MergeHistogram(h, {{5, 1}}), std::overflow_error);
  EXPECT_THROW(sim::HistogramCount({{1, LLONG_MAX}, {2, 1}}), std::overflow_error);

  sim::RatioSample sample;
  sample.sum_xx = sim::ParseWideInt("170141183460469231731687303715884105727").value();  // the largest
  EXPECT_THROW(sample.Merge(sample), std::overflow_error);
  // One above the largest value is reported as no number at all, neither wrapped nor cut to the
  // limit.
  EXPECT_EQ(sim::ParseWideInt("170141183460469231731687303715884105728"), std::nullopt);
  // The smallest value has a magnitude one greater than the largest, so it cannot be read or
  // printed by way of its positive counterpart.
  EXPECT_EQ(sim::WideIntText(*sim::ParseWideInt("-170141183460469231731687303715884105728")),
            "-170141183460469231731687303715884105728");
}

TEST(Merge, FileNamesOutsideUtf8AreEscapedAndReadBack) {
  struct Case {
    std::string name, written;
  };
  const Case cases[] = {
      {"ke\xffys.txt", "ke\\u00ffys.txt"},             // not UTF-8
      {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},          // UTF-8, kept
      {"half\xe2\x82.txt", "half\\u00e2\\u0082.txt"},  // a sequence cut short
      {"tab\there", "tab\\u0009here"},
  };
  for (const Case& c : cases) {
    sim::Summary summary = Shards()[0];
    summary.settings->script = c.name;
    const std::string json = sim::FormatSummaryJson(summary);
    EXPECT_NE(json.find("\"script\":\"" + c.written + "\""), std::string::npos) << json.substr(0, 300);
    EXPECT_EQ(sim::ReadSummaryJson(json).settings->script, c.name);
  }
}

TEST(Merge, RefusedPressesAndRunNumbersAreMerged) {
  std::vector<sim::Summary> shards = Shards();
  // The presses are set before the JSON is made, so its checksum covers them. Being different in
  // each shard, 5, 6 and 7, they add up to 18 only if every shard is counted.
  for (long long k = 0; k < 3; ++k) shards[k].stats.refused_presses = k + 5;
  const sim::Summary merged = sim::MergeSummaries({sim::ReadSummaryJson(sim::FormatSummaryJson(shards[0])),
                                                   sim::ReadSummaryJson(sim::FormatSummaryJson(shards[1])),
                                                   sim::ReadSummaryJson(sim::FormatSummaryJson(shards[2]))});
  EXPECT_EQ(merged.stats.refused_presses, 5 + 6 + 7);
  // The merged range runs from the lowest first run to the highest last run. Here both ends come
  // from shard 1, which holds runs 1, 4 and 7.
  EXPECT_EQ(merged.stats.first_run, 1);
  EXPECT_EQ(merged.stats.last_run, 7);
  EXPECT_EQ(merged.shards, 3);
}

using testing_support::ProgramOptions;
using testing_support::ProgramResult;
using testing_support::RunProgram;

using sim_testing::kSim;
using sim_testing::Sim;
using sim_testing::WriteFileIn;

// Timing apart, the summaries of the shards merged are the summary of one simulation, refused
// presses of a key script included.
TEST(MergeProgram, ShardsOfAKeyScriptMergeIntoOneSimulation) {
  const std::string dir = testing_support::MakeTempDir();
  // Two of the three stops come before the machine takes them: refused in every run.
  const std::string script = WriteFileIn(dir, "keys.txt", "1000 space\n3000 b\n3100 n\n3200 m\n");
  // The list ends with --input, so the script's path must be the very next argument added, before
  // --shard.
  const std::vector<std::string> settings = {"--runs", "5", "--seed", "4", "--json", "--input"};
  std::vector<std::string> merge = {kSim, "merge", "--json"};
  for (const char* shard : {"1/2", "2/2"}) {
    std::vector<std::string> args = settings;
    // The same script under another spelling in the second shard.
    args.push_back(std::string(shard) == "1/2" ? script : dir + "/./keys.txt");
    args.insert(args.end(), {"--shard", shard});
    const ProgramResult run = Sim(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Takes the first character of the label, "1" from "1/2", because the slash cannot stand in a
    // file name.
    merge.push_back(WriteFileIn(dir, std::string(shard, 1) + ".json", run.out));
  }
  std::vector<std::string> whole_args = settings;
  whole_args.push_back(script);
  const ProgramResult whole = Sim(whole_args);
  const ProgramResult merged = RunProgram(merge);
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  const sim::Summary one = sim::ReadSummaryJson(whole.out), sum = sim::ReadSummaryJson(merged.out);
  // Two refused stops in each of five runs make 10; the shards contribute 6 from runs 1, 3 and 5,
  // and 4 from runs 2 and 4.
  EXPECT_EQ(one.stats.refused_presses, 10);
  EXPECT_EQ(sum.stats.refused_presses, one.stats.refused_presses);
  EXPECT_EQ(sum.settings->build, one.settings->build);
  // Guards the comparison above, which two blank builds would also satisfy.
  EXPECT_FALSE(one.settings->build.empty());
  // The checksum of the figures is used because it leaves out the timing, which differs between
  // separate simulations.
  EXPECT_EQ(sim::FiguresChecksum(sum), sim::FiguresChecksum(one)) << merged.out << "\n" << whole.out;
}

TEST(MergeProgram, SaysWhatIsWrongAndFailsOnLostOutput) {
  const std::string dir = testing_support::MakeTempDir();
  std::vector<std::string> shards;
  // Shard 2/3 is left out on purpose: the cases of a missing shard and of a partial merge rely on
  // the gap.
  for (const char* shard : {"1/3", "3/3"}) {
    const ProgramResult run = Sim({"--runs", "3", "--json", "--shard", shard});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    shards.push_back(WriteFileIn(dir, std::string(shard, 1) + ".json", run.out));
  }
  const std::string huge = dir + "/huge.json";
  // Stretches an empty file to 100 << 20 = 104857600 bytes without writing any content, so the
  // size limit is tested cheaply.
  ASSERT_EQ(truncate(WriteFileIn(dir, "huge.json", "").c_str(), 100 << 20), 0);
  const std::string prose = WriteFileIn(dir, "prose.json", "hello\n");
  ProgramOptions out_full;
  // On Linux, each write to this device fails as if the disk were full, so the program has to
  // notice that its output was lost.
  out_full.stdout_path = "/dev/full";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ProgramOptions io;
    int exit_code;
    const char* out;  // in standard output
    const char* err;  // in standard error
  };
  // The exit codes follow one scheme: 0 for success, 1 for input that cannot be merged or output
  // that cannot be written, 2 for a wrong command line. The partial merge names its gap in both
  // streams, so the notice is still seen when standard output goes to a file.
  const Case cases[] = {
      {"help", {"--help"}, {}, 0, "--partial", ""},
      {"help to a full disk", {"--help"}, out_full, 1, "", "writing the help failed"},
      {"the sum to a full disk", {"--partial", shards[0]}, out_full, 1, "", "writing the merged summary failed"},
      {"a missing file", {dir + "/none.json"}, {}, 1, "", "none.json: cannot be opened (No such file or directory)\n"},
      {"a huge file", {shards[0], huge}, {}, 1, "", "huge.json: larger than a summary can be"},
      {"not a summary", {prose}, {}, 1, "", "prose.json: JSON: unexpected character at offset 0"},
      {"a folder", {dir}, {}, 1, "", "this is a folder, not a summary"},
      {"a shard missing", shards, {}, 1, "", "1 of 3 shards missing: 2/3"},
      {"a partial merge", {"--partial", shards[0], shards[1]}, {}, 0, "shards missing: 2/3", "shards missing: 2/3"},
      {"an unknown option", {"--bogus", shards[0]}, {}, 2, "", "unknown option '--bogus'"},
      {"no file", {}, {}, 2, "", "Usage:"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {kSim, "merge"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult run = RunProgram(args, c.io);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << ": " << run.err;
    // An empty fragment is found in any text, so a case that gives none leaves that stream
    // unchecked.
    EXPECT_NE(run.out.find(c.out), std::string::npos) << c.what << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << ": " << run.err;
  }
  // A missing file is named once, not twice.
  const ProgramResult missing = RunProgram({kSim, "merge", dir + "/none.json"});
  // The first and the last occurrence being at the same place means that there is just one. That
  // the name occurs at all is checked by the case of the missing file above.
  EXPECT_EQ(missing.err.find("none.json"), missing.err.rfind("none.json")) << missing.err;
}

}  // namespace
