// The simulator's outputs as a user's files: never one on another or on an input, never lost
// when the start fails, never left cut when a signal ends the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/sha256.h"
#include "sim/trace_writer.h"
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

std::string WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files of a folder whose names hold `part`.
std::vector<std::string> FilesWith(const std::string& dir, const std::string& part) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
  return found;
}

// A billion games would take hours: a program that played before refusing is killed by its alarm.
const std::vector<std::string> kForever = {"--games", "1000000000"};

TEST(SimOutputs, OutputsOnOneFileOrOnAnInputAreRefusedBeforeAnyGame) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string keys = WriteFile(dir + "/keys.txt", "1000 space\n");
  const std::string existing = WriteFile(dir + "/x.csv", "kept\n");
  std::filesystem::create_symlink(existing, dir + "/link.csv");
  const std::string stdout_file = dir + "/out.txt";
  ProgramOptions to_file;
  to_file.stdout_path = stdout_file;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ProgramOptions io;
    const char* message;
  };
  const Case cases[] = {
      {"two tables on a new file", {"--runs-csv", dir + "/t.csv", "--games-csv", dir + "/./t.csv"}, {}, "are one file"},
      {"two graphs on a new file", {"--slump", dir + "/g.svg", "--intervals", dir + "//g.svg"}, {}, "are one file"},
      {"a trace and a table through a link",
       {"--trace", existing, "--runs-csv", dir + "/link.csv"},
       {},
       "are one file"},
      {"a trace on the key script", {"--input", keys, "--trace", keys}, {}, "an output would overwrite an input"},
      {"two outputs on standard output", {"--trace", "-", "--games-csv", "-"}, {}, "both write to standard output"},
      {"a table on the file standard output goes to",
       {"--runs-csv", "-", "--games-csv", stdout_file},
       to_file,
       "both write to standard output"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = kForever;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult run = Sim(args, c.io);
    ASSERT_FALSE(run.timed_out) << c.what << ": played before refusing";
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
  }
  EXPECT_EQ(ReadFile(keys), "1000 space\n");
  EXPECT_EQ(ReadFile(existing), "kept\n");
  // Devices take any number of outputs.
  const ProgramResult devices = Sim({"--games", "5", "--trace", "/dev/null", "--runs-csv", "/dev/null"});
  EXPECT_EQ(devices.exit_code, 0) << devices.err;
}

TEST(SimOutputs, AStartThatFailsLeavesTheFilesThatWereThere) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string trace = WriteFile(dir + "/prev.jsonl", "an earlier trace\n");
  const std::string table = WriteFile(dir + "/prev.csv", "an earlier table\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a missing key script", {"--trace", trace, "--runs-csv", table, "--input", dir + "/none.txt"}},
      {"a key script without presses",
       {"--trace", trace, "--runs-csv", table, "--input", WriteFile(dir + "/empty.txt", "# none\n")}},
      {"a graph that cannot be written", {"--trace", trace, "--runs-csv", table, "--slump", dir + "/no/s.svg"}},
      {"a graph on a sink that takes nothing",
       {"--trace", trace, "--runs-csv", table, "--intervals", dir + "/full.svg"}},
  };
  std::filesystem::create_symlink("/dev/full", dir + "/full.svg");
  for (const Case& c : cases) {
    const ProgramResult run = Sim(c.args);
    EXPECT_EQ(run.exit_code, 1) << c.what << ": " << run.err;
    EXPECT_EQ(ReadFile(trace), "an earlier trace\n") << c.what;
    EXPECT_EQ(ReadFile(table), "an earlier table\n") << c.what;
    EXPECT_TRUE(FilesWith(dir, "incomplete").empty()) << c.what;
  }
  // A run that succeeds replaces them.
  const ProgramResult run = Sim({"--games", "5", "--trace", trace, "--runs-csv", table});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile(table).rfind("run,", 0), 0u) << ReadFile(table);
}

// Signals the program once `ready` holds, or gives up when it has ended by itself.
std::function<void(pid_t)> SignalWhen(int signal_number, std::function<bool()> ready) {
  return [=](pid_t pid) {
    while (!ready()) {
      siginfo_t ended{};
      if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, signal_number);
  };
}

bool Growing(const std::string& dir, const std::string& part) {
  for (const std::string& file : FilesWith(dir, part))
    if (std::filesystem::file_size(file) > 0) return true;
  return false;
}

TEST(SimOutputs, ASignalLeavesNoCutFileAndEndsTheProgramByItself) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string dir = testing_support::MakeTempDir();
    const std::string trace = WriteFile(dir + "/t.jsonl", "an earlier trace\n");
    ProgramOptions io;
    io.while_running = SignalWhen(signal_number, [&] { return Growing(dir, "t.jsonl.incomplete"); });
    std::vector<std::string> args = kForever;
    args.insert(args.end(), {"--trace", trace, "--runs-csv", dir + "/r.csv", "--threads", "1"});
    const ProgramResult run = Sim(args, io);
    EXPECT_EQ(run.signal, signal_number) << run.err;
    EXPECT_EQ(ReadFile(trace), "an earlier trace\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/r.csv"));
    EXPECT_TRUE(FilesWith(dir, "incomplete").empty()) << "a temporary file was left";
  }
}

TEST(SimOutputs, ATraceOnAStreamEndsWithAWholeLineWhenSignalled) {
  const std::string dir = testing_support::MakeTempDir();
  ProgramOptions io;
  io.stdout_path = dir + "/stream.jsonl";
  io.while_running = SignalWhen(SIGTERM, [&] {
    std::error_code error;
    const auto size = std::filesystem::file_size(io.stdout_path, error);
    return !error && size > (1 << 20);
  });
  std::vector<std::string> args = kForever;
  args.insert(args.end(), {"--trace", "-", "--threads", "1"});
  const ProgramResult run = Sim(args, io);
  EXPECT_EQ(run.signal, SIGTERM) << run.err;
  const std::string text = ReadFile(io.stdout_path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "cut mid-line: ..." << text.substr(text.size() - std::min<size_t>(80, text.size()));
}

TEST(SimOutputs, ATableOnStandardOutputSendsTheSummaryToStandardError) {
  for (const char* table : {"--runs-csv", "--games-csv"}) {
    const ProgramResult run = Sim({"--games", "30", "--json", table, "-"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("run,", 0), 0u) << table << ": " << run.out.substr(0, 200);
    EXPECT_EQ(run.out.find("{\"version\""), std::string::npos) << table << ": the summary is mixed into the table";
    EXPECT_NE(run.err.find("{\"version\""), std::string::npos) << table << ": " << run.err.substr(0, 200);
  }
}

TEST(SimOutputs, TheTraceBufferSpillsIntoTmpdir) {
  const std::string dir = testing_support::MakeTempDir();
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old ? old : "";
  setenv("TMPDIR", dir.c_str(), 1);
  sim::TraceBuffer buffer(nullptr, 1);
  buffer.Text() = "{\"event\":\"run\"}\n";
  buffer.MaybeSpill();
  if (old)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
  bool in_tmpdir = false;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (target.rfind(dir + "/", 0) == 0) in_tmpdir = true;
  }
  EXPECT_TRUE(in_tmpdir) << "the spilled trace is not in " << dir;
  EXPECT_EQ(buffer.Contents(), "{\"event\":\"run\"}\n");
}

TEST(SimScripts, AKeyScriptFromAFifoIsReadOnceAndHashedAsRead) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string fifo = dir + "/keys.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string script = "1000 space\n3000 b\n3500 n\n4000 m\n";
  ProgramOptions io;
  io.seconds = 60;
  io.while_running = [&](pid_t) { std::ofstream(fifo) << script; };
  const ProgramResult run = Sim({"--games", "3", "--json", "--input", fifo}, io);
  ASSERT_FALSE(run.timed_out) << "read the FIFO twice";
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"script_sha256\":\"" + sim::Sha256Hex(script) + "\""), std::string::npos) << run.out;
}

}  // namespace
