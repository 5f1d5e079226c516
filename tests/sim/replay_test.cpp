// A simulation played again from its --json summary alone: the same summary apart from the
// timing, with or without a key script; what cannot be played again is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sim/play/kept_script.h"
#include "sim/report/merge.h"
#include "sim/report/sha256.h"
#include "sim/report/summary.h"
#include "tests/sim/sim_program.h"
#include "tests/support/program_run.h"
#include "tests/support/test_sheet.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;

using sim_testing::kSim;
using sim_testing::Sim;
using sim_testing::WriteFileIn;

// A script longer than a summary keeps as it is: a lever and three stops every five seconds.
std::string LongScript() {
  std::string text;
  // The size is checked before each game is added, so the text ends past kLongestPlainScript by at
  // most one game's four lines. The first game reads 1000 space, 3000 b, 3600 n, 4200 m, and the
  // next lever comes at 6000.
  for (int t = 1000; text.size() <= sim::kLongestPlainScript; t += 5000)
    text += std::to_string(t) + " space\n" + std::to_string(t + 2000) + " b\n" + std::to_string(t + 2600) + " n\n" +
            std::to_string(t + 3200) + " m\n";
  return text;
}

// The generator's seed is fixed, so a given size yields the same bytes on each call. Bytes this
// random hardly compress, which keeps a script made of them large.
std::string RandomBytes(size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

TEST(KeptScript, IsReadBackAsItWasWrittenCompressedWhenLong) {
  struct Case {
    const char* what;
    std::string script;
    const char* encoding;
  };
  // The two scripts of x sit on either side of the limit: exactly kLongestPlainScript bytes stay
  // text, one more is compressed. An empty encoding is the expected answer for a script that is
  // not kept.
  const Case cases[] = {
      {"empty", "", sim::kScriptAsText},
      {"short, bytes outside UTF-8 too", "1000 space\n\xff\x01\n", sim::kScriptAsText},
      {"as long as kept as it is", std::string(sim::kLongestPlainScript, 'x'), sim::kScriptAsText},
      {"a byte longer", std::string(sim::kLongestPlainScript + 1, 'x'), sim::kScriptCompressed},
      {"a long script", LongScript(), sim::kScriptCompressed},
      {"too large to keep", RandomBytes(sim::kLargestKeptScript), ""},
  };
  for (const Case& c : cases) {
    const sim::KeptScript kept = sim::KeepScript(c.script);
    EXPECT_EQ(kept.encoding, c.encoding) << c.what;
    // With an empty encoding there is no kept text to read back, so the round trip is checked only
    // for the other cases.
    if (!kept.encoding.empty()) {
      EXPECT_EQ(sim::KeptScriptText(kept), c.script) << c.what;
    }
  }
  // The script repeats the same four keys with rising times, so it must shrink to under a quarter.
  // Without this check, a compressed form as long as the script would still pass the round trip.
  EXPECT_LT(sim::KeepScript(LongScript()).text.size(), LongScript().size() / 4);
  // One has an encoding name that KeepScript is not expected to give above, the others the
  // compressed name over texts that do not unpack. Each must throw rather than return a wrong
  // script.
  for (const sim::KeptScript& forged : {sim::KeptScript{"gzip", "abcd"}, sim::KeptScript{sim::kScriptCompressed, "abc"},
                                        sim::KeptScript{sim::kScriptCompressed, "QUJDRA=="}})
    EXPECT_THROW(sim::KeptScriptText(forged), std::runtime_error) << forged.encoding << " " << forged.text;
}

// Timing apart, the summary of a replay is the summary it was played from.
TEST(ReplayProgram, PlaysTheSameSummaryAgainWithOrWithoutAKeyScript) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string short_script = WriteFileIn(dir, "short.txt", "1000 space\n3000 b\n3100 n\n3200 m\n");
  const std::string long_script = WriteFileIn(dir, "long.txt", LongScript());
  // Between them these cover settings given by hand, one shard with a named player, a script short
  // enough to be kept as text, and one long enough to be compressed.
  const std::vector<std::vector<std::string>> command_lines = {
      {"--games", "3000", "--seed", "5", "--speed", "0", "--skip", "3", "--medal-price", "7"},
      {"--runs", "6", "--seed", "9", "--shard", "2/3", "--player", "expert"},
      {"--runs", "3", "--input", short_script},
      {"--runs", "2", "--input", long_script},
  };
  for (const std::vector<std::string>& command_line : command_lines) {
    std::vector<std::string> args = command_line;
    args.push_back("--json");
    const ProgramResult first = Sim(args);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::string summary = WriteFileIn(dir, "summary.json", first.out);
    // Elsewhere, with the key script gone: the summary is all it needs.
    std::filesystem::rename(short_script, short_script + ".away");
    std::filesystem::rename(long_script, long_script + ".away");
    // The thread count may be given beside --replay, unlike --seed, which the next test expects to
    // be refused.
    const ProgramResult again = Sim({"--replay", summary, "--json", "--threads", "1"});
    // The names are put back before the exit code is asserted, because a failed ASSERT leaves the
    // test at once. The later command lines and the replay after the loop open these files again.
    std::filesystem::rename(short_script + ".away", short_script);
    std::filesystem::rename(long_script + ".away", long_script);
    ASSERT_EQ(again.exit_code, 0) << again.err;
    // The outputs are parsed rather than compared as text, since their timings differ from run to
    // run.
    const sim::Summary original = sim::ReadSummaryJson(first.out), replayed = sim::ReadSummaryJson(again.out);
    EXPECT_EQ(sim::FiguresChecksum(replayed), sim::FiguresChecksum(original)) << first.out << "\n" << again.out;
    EXPECT_EQ(replayed.settings, original.settings);
  }
  // A script given again must be the one played.
  const ProgramResult first = Sim({"--runs", "2", "--input", long_script, "--json"});
  const std::string summary = WriteFileIn(dir, "scripted.json", first.out);
  const ProgramResult given = Sim({"--replay", summary, "--input", long_script, "--json"});
  ASSERT_EQ(given.exit_code, 0) << given.err;
  EXPECT_EQ(sim::FiguresChecksum(sim::ReadSummaryJson(given.out)),
            sim::FiguresChecksum(sim::ReadSummaryJson(first.out)));
}

TEST(ReplayProgram, RefusesWhatCannotBePlayedAgainWithTheReason) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string script = WriteFileIn(dir, "keys.txt", "1000 space\n");
  // Same key and same length as the first script, only the time differs, so the two can be told
  // apart by content alone.
  const std::string other = WriteFileIn(dir, "other.txt", "1200 space\n");
  const std::string plain = WriteFileIn(dir, "plain.json", Sim({"--games", "50", "--json"}).out);
  const std::string scripted = WriteFileIn(dir, "scripted.json", Sim({"--runs", "1", "--input", script, "--json"}).out);
  std::string edited_text = Sim({"--runs", "1", "--input", script, "--json"}).out;
  // Works because so short a script stands in the JSON as plain text. The new text is also ten
  // characters long, so the JSON stays well formed and only the checksum gives the edit away. Were
  // the text not found, replace would throw and the test would fail.
  edited_text.replace(edited_text.find("1000 space"), 10, "1001 space");
  const std::string edited = WriteFileIn(dir, "edited.json", edited_text);
  // Summaries made by older builds, and one whose script was too large to keep.
  sim::SettingsEcho echo;
  echo.version = "1.05";
  echo.build = "1.05-older";
  // Formatted before the script fields below are filled in, as both summaries are made from the
  // same echo.
  const std::string older = WriteFileIn(dir, "older.json", sim::FormatSummaryJson({{}, 1, 1, 1, echo}));
  echo.script = "huge.txt";
  echo.script_sha256 = sim::Sha256Hex("huge");
  // Setting replay, even to a kept script that holds nothing, is what separates this summary from
  // the older one: the version is still 1.05, yet the expected reason is the script's size.
  echo.replay = sim::KeptScript{};
  const std::string unkept = WriteFileIn(dir, "unkept.json", sim::FormatSummaryJson({{}, 1, 1, 1, echo}));
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* err;
  };
  // Each message is a fragment particular to its case, so a refusal for some other reason fails
  // the test. The last case passes the key script itself as the summary.
  const Case cases[] = {
      {"an older build's", {"--replay", older}, "made by an older build (1.05), it keeps neither the key script"},
      {"another script", {"--replay", scripted, "--input", other}, "the key script given with --input is not the one"},
      {"a script where none was", {"--replay", plain, "--input", script}, "played without a key script"},
      {"a script too large to keep", {"--replay", unkept}, "too large to keep in the summary; give it with --input"},
      {"an edited kept script", {"--replay", edited}, "checksum: does not match"},
      {"a setting beside it", {"--replay", plain, "--seed", "3"}, "--seed goes without it"},
      {"not a summary", {"--replay", script}, "cannot be played again"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = Sim(c.args);
    EXPECT_NE(run.exit_code, 0) << c.what;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << ": " << run.err;
  }
  // The kept script is in the checksum: merge refuses the edit too, and takes the summaries as made.
  EXPECT_NE(RunProgram({kSim, "merge", edited}).err.find("checksum: does not match"), std::string::npos);
  // Taking the unedited summary shows that merge refused the other for its edit, not for holding a
  // script. RunProgram is called directly because Sim would put --no-progress ahead of the word
  // merge.
  EXPECT_EQ(RunProgram({kSim, "merge", scripted}).exit_code, 0);
}

}  // namespace
