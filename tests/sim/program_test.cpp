// The simulator as a program: every run ends, whatever the key script; lost output is never
// reported as success; bad names are refused before any game is played.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sim/sim_support.h"
#include "tests/sim/sim_program.h"
#include "tests/support/program_run.h"
#include "tests/support/test_sheet.h"

namespace {

using testing_support::ProgramOptions;
using testing_support::ProgramResult;
using testing_support::RunProgram;

using sim_testing::kSim;
using sim_testing::Sim;

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = testing_support::MakeTempDir() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// The first number under `key` (the settings echoed before the figures may hold it as null).
long long JsonNumber(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  for (size_t at = json.find(quoted); at != std::string::npos; at = json.find(quoted, at + 1)) {
    const size_t value = at + quoted.size();
    if (value < json.size() && (std::isdigit(static_cast<unsigned char>(json[value])) || json[value] == '-'))
      return std::stoll(json.substr(value));
  }
  return -1;
}

TEST(SimProgram, AKeyScriptThatLeavesAReelTurningEndsTheRun) {
  struct Case {
    const char* what;
    const char* script;
    long long games, refused;
  };
  const Case cases[] = {
      {"a lever and nothing more", "1000 space\n", 1, 0},
      // The n and m come before the machine takes another stop: the last two reels never stop.
      {"stops closer than the machine takes", "1000 space\n3000 b\n3100 n\n3200 m\n", 1, 2},
      {"stops before the reels are up to speed", "1000 space\n1010 b\n1020 n\n1030 m\n", 1, 3},
      {"a lever while the reels turn", "1000 space\n1500 space\n", 1, 1},
  };
  for (const Case& c : cases) {
    const std::string script = WriteFile("keys.txt", c.script);
    const ProgramResult run = Sim({"--runs", "1", "--json", "--input", script});
    ASSERT_FALSE(run.timed_out) << c.what << ": hung";
    EXPECT_EQ(run.exit_code, 0) << c.what << ": " << run.err;
    EXPECT_EQ(JsonNumber(run.out, "games"), c.games) << c.what << ": " << run.out;
    EXPECT_EQ(JsonNumber(run.out, "closed"), 1) << c.what << ": " << run.out;
    EXPECT_EQ(JsonNumber(run.out, "refused_presses"), c.refused) << c.what << ": " << run.out;
  }
}

TEST(SimProgram, VerboseListsEachRefusedPressWithItsLineAndWhy) {
  const std::string script = WriteFile("keys.txt", "# a game\n1000 space\n3000 b\n3100 n\n3200 m\n");
  const ProgramResult run = Sim({"--runs", "1", "--verbose", "--input", script});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("presses refused   2"), std::string::npos) << run.out;
  for (const char* line : {"keys.txt:4: n at 3100 ms refused: stop button", "keys.txt:5: m at 3200 ms refused"})
    EXPECT_NE(run.err.find(line), std::string::npos) << line << " in\n" << run.err;
  EXPECT_EQ(run.err.find("keys.txt:3:"), std::string::npos) << "b was taken:\n" << run.err;
}

// On several threads the runs end in any order; their refused presses are listed in run order.
TEST(SimProgram, VerboseListsTheRefusedPressesInRunOrderOnSeveralThreads) {
  const std::string script = WriteFile("keys.txt", "1000 space\n3000 b\n3100 n\n");
  const ProgramResult run = Sim({"--runs", "6", "--threads", "2", "--verbose", "--input", script});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  size_t at = 0;
  for (int k = 1; k <= 6; ++k) {
    const size_t found = run.err.find("luminario-sim: run " + std::to_string(k) + ": ", at);
    ASSERT_NE(found, std::string::npos) << "run " << k << " not listed after run " << k - 1 << " in\n" << run.err;
    at = found;
  }
}

TEST(SimProgram, LostOutputIsAFailure) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ProgramOptions io;
    const char* message;  // on standard error; empty when no stream is left to say it on
  };
  ProgramOptions out_full;
  out_full.stdout_path = "/dev/full";
  // The graphs must be named .svg: a link so named leads to the full disk.
  const std::string full_svg = testing_support::MakeTempDir() + "/full.svg";
  std::filesystem::create_symlink("/dev/full", full_svg);
  ProgramOptions err_full;
  err_full.stderr_path = "/dev/full";
  err_full.stdout_path = "/dev/null";
  // Files that may grow no larger than 200 bytes: the tables outgrow it while the runs play.
  ProgramOptions small_files;
  small_files.stdout_path = "/dev/null";
  small_files.file_size_limit = 200;
  const std::string dir = testing_support::MakeTempDir();
  // A billion games would take hours: a sink that takes nothing must be found out before any.
  const Case cases[] = {
      {"help to a full disk", {"--help"}, out_full, "writing the help failed"},
      {"summary to a full disk", {"--games", "20"}, out_full, "writing the summary failed"},
      {"summary to a full standard error", {"--games", "20", "--trace", "-"}, err_full, ""},
      {"trace to a full disk",
       {"--games", "1000000000", "--trace", "/dev/full"},
       {},
       "/dev/full: the trace cannot be written (No space left on device)"},
      {"slump graph to a full disk",
       {"--games", "1000000000", "--slump", full_svg},
       {},
       "full.svg: the slump graph cannot be written (No space left on device)"},
      {"interval graph to a full disk",
       {"--games", "1000000000", "--intervals", full_svg},
       {},
       "full.svg: the bonus-interval graph cannot be written"},
      {"runs table to a full disk",
       {"--games", "1000000000", "--runs-csv", "/dev/full"},
       {},
       "/dev/full: the runs table cannot be written"},
      {"games table to a full disk",
       {"--games", "1000000000", "--games-csv", "/dev/full"},
       {},
       "/dev/full: the games table cannot be written"},
      {"runs table outgrowing its room",
       {"--runs", "5", "--runs-csv", dir + "/runs.csv"},
       small_files,
       "runs.csv: writing the runs table failed"},
      {"games table outgrowing its room",
       {"--games", "2000", "--games-csv", dir + "/games.csv"},
       small_files,
       "games.csv: writing the games table failed"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = Sim(c.args, c.io);
    ASSERT_FALSE(run.timed_out) << c.what;
    EXPECT_NE(run.exit_code, 0) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/runs.csv")) << "a cut table was left";
  struct stat info {};
  EXPECT_EQ(stat("/dev/full", &info), 0) << "a device is never removed as a cut output file";
}

TEST(SimProgram, BadNamesAreRefusedBeforeAnyGameAndLeaveNoFile) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string trace = dir + "/trace.jsonl";
  const std::string empty_script = WriteFile("empty.txt", "# nothing but a comment\n\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  };
  // A billion games would take hours: a program that played before opening its files would
  // be killed by its alarm.
  const Case cases[] = {
      {"an empty trace name", {"--trace", ""}, 2, "--trace needs a file name"},
      {"an empty slump name", {"--slump="}, 2, "--slump needs a file name"},
      {"a slump graph in a missing folder",
       {"--games", "1000000000", "--trace", trace, "--slump", dir + "/no/such/folder/s.svg"},
       1,
       "s.svg"},
      {"a trace in a missing folder", {"--games", "1000000000", "--trace", dir + "/no/such/t.jsonl"}, 1, "t.jsonl"},
      {"a folder as the key script", {"--input", dir}, 1, "folder"},
      {"a key script without presses", {"--input", empty_script}, 1, "holds no press"},
      {"an unknown letter after a known one", {"-jx"}, 2, "unknown option '-x'"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = Sim(c.args);
    ASSERT_FALSE(run.timed_out) << c.what << ": played before refusing";
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(trace)) << c.what << ": a cut trace was left";
  }
}

TEST(SimProgram, AnOverLongScriptLineIsQuotedShort) {
  const std::string script = WriteFile("long.txt", "1000 space\n" + std::string(1 << 20, 'x') + "\n");
  const ProgramResult run = Sim({"--input", script});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("long.txt:2:"), std::string::npos) << run.err.substr(0, 300);
  EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 300);
}

// The simulator is the machine alone: no window, font or sound library, no picture or sound file.
TEST(SimProgram, RunsFromAnEmptyFolderWithoutTheWindowsLibraries) {
  testing_support::ProgramOptions in_empty_folder;
  in_empty_folder.dir = testing_support::MakeTempDir();
  const ProgramResult played = RunProgram({kSim, "--no-progress", "--games", "50"}, in_empty_folder);
  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_NE(played.out.find("50"), std::string::npos) << played.out;

  const ProgramResult libraries = RunProgram({"/usr/bin/ldd", kSim});
  ASSERT_EQ(libraries.exit_code, 0) << libraries.err;
  for (const char* library : {"SDL", "fontconfig", "freetype", "X11", "cairo"})
    EXPECT_EQ(libraries.out.find(library), std::string::npos) << library << " in\n" << libraries.out;
}

}  // namespace
