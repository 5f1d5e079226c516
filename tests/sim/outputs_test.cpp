// The simulator's outputs as a user's files: never one on another or on an input, never lost
// when the start fails, never left cut when a signal ends the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/report/sha256.h"
#include "sim/report/trace_writer.h"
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
  // The writer comes in at any moment of the program's look at the FIFO: it must always find a
  // reader. Its own broken pipe is an error it sees, not a signal that ends the test.
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string write_error;
    ProgramOptions io;
    io.seconds = 60;
    io.while_running = [&](pid_t) {
      sigset_t pipe_signal;
      sigemptyset(&pipe_signal);
      sigaddset(&pipe_signal, SIGPIPE);
      sigset_t kept;
      pthread_sigmask(SIG_BLOCK, &pipe_signal, &kept);
      const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
      for (char c : script)
        if (write(fd, &c, 1) != 1 && write_error.empty()) write_error = std::strerror(errno);
      close(fd);
      pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    };
    const ProgramResult run = Sim({"--games", "3", "--json", "--input", fifo}, io);
    ASSERT_FALSE(run.timed_out) << "read the FIFO twice";
    EXPECT_EQ(write_error, "") << "attempt " << attempt;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\"script_sha256\":\"" + sim::Sha256Hex(script) + "\""), std::string::npos) << run.out;
  }
}

}  // namespace

namespace {

// Reads a FIFO the program writes into: slowly at first (so that its writes block half way), then
// to its end; `then` is called with the program's id once the first bytes are in.
std::function<void(pid_t)> ReadFifo(const std::string& fifo, std::string& text, size_t slow_bytes,
                                    const std::function<void(pid_t)>& then) {
  return [=, &text](pid_t pid) {
    std::ifstream in(fifo, std::ios::binary);
    char block[4096];
    while (text.size() < slow_bytes && in.read(block, sizeof block).gcount() > 0) {
      text.append(block, static_cast<size_t>(in.gcount()));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    then(pid);
    while (in.read(block, sizeof block).gcount() > 0) text.append(block, static_cast<size_t>(in.gcount()));
  };
}

}  // namespace

// A path that is standard output's own file is standard output, with its rules: one output
// there, and the summary on standard error.
TEST(SimOutputs, AnOutputNamingStandardOutputsFileIsStandardOutput) {
  const std::string dir = testing_support::MakeTempDir();
  ProgramOptions to_file;
  to_file.stdout_path = dir + "/out.txt";
  const ProgramResult trace = Sim({"--games", "30", "--json", "--trace", "/dev/stdout"}, to_file);
  EXPECT_EQ(trace.exit_code, 0) << trace.err;
  const std::string out = ReadFile(dir + "/out.txt");
  EXPECT_EQ(out.find("\"version\""), std::string::npos) << "the summary was written over the trace";
  EXPECT_EQ(out.rfind("{\"ev\":\"run\"", 0), 0u) << out.substr(0, 200);
  EXPECT_NE(trace.err.find("\"version\""), std::string::npos) << trace.err.substr(0, 200);

  std::filesystem::create_symlink("/dev/stdout", dir + "/s.svg");
  const ProgramResult slump = Sim({"--games", "30", "--slump", dir + "/s.svg"}, to_file);
  EXPECT_EQ(slump.exit_code, 0) << slump.err;
  EXPECT_NE(ReadFile(dir + "/out.txt").find("<svg"), std::string::npos);
  EXPECT_NE(slump.err.find("payout rate"), std::string::npos) << "the summary was lost: " << slump.err;

  const ProgramResult two = Sim({"--games", "30", "--trace", "/dev/stdout", "--runs-csv", "-"}, to_file);
  EXPECT_EQ(two.exit_code, 1);
  EXPECT_NE(two.err.find("both write to standard output"), std::string::npos) << two.err;
}

// Wherever the name is, a file is replaced whole, and nothing else is emptied or created.
TEST(SimOutputs, AFileUnderDevIsReplacedWholeAndNoFileIsMadeAmongTheDevices) {
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  const std::string shm = testing_support::MakeTempDir();
  const std::string kept = "/dev/shm/luminario-test-" + std::to_string(getpid()) + ".txt";
  WriteFile(kept, "kept\n");
  const ProgramResult failed = Sim({"--games", "1000000000", "--trace", kept, "--runs-csv", "/no/such/x.csv"});
  EXPECT_EQ(failed.exit_code, 1) << failed.err;
  EXPECT_EQ(ReadFile(kept), "kept\n") << "emptied by a start that failed";
  const ProgramResult replaced = Sim({"--games", "20", "--trace", kept});
  EXPECT_EQ(replaced.exit_code, 0) << replaced.err;
  EXPECT_EQ(ReadFile(kept).rfind("{\"ev\":\"run\"", 0), 0u);
  std::filesystem::remove(kept);

  const std::string in_dev = "/dev/luminario-test-" + std::to_string(getpid()) + ".svg";
  const ProgramResult made = Sim({"--games", "1000000000", "--slump", in_dev});
  const bool left = std::filesystem::exists(in_dev);
  std::filesystem::remove(in_dev);
  EXPECT_FALSE(left) << "a file was made among the devices";
  EXPECT_EQ(made.exit_code, 1);
  EXPECT_NE(made.err.find("no file is made among the devices"), std::string::npos) << made.err;
}

// A stream cut by a signal while a write of many lines was half done ends with a whole line.
TEST(SimOutputs, AStreamThroughAPipeEndsWithAWholeLineWhenSignalled) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    const std::string dir = testing_support::MakeTempDir();
    const std::string fifo = dir + "/out.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string text;
    ProgramOptions io;
    io.stdout_path = fifo;
    io.while_running = ReadFifo(fifo, text, 3 << 20, [&](pid_t pid) { kill(pid, signal_number); });
    std::vector<std::string> args = kForever;
    args.insert(args.end(), {"--trace", "-", "--threads", "1"});
    const ProgramResult run = Sim(args, io);
    EXPECT_EQ(run.signal, signal_number) << run.err;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "cut mid-line: ..." << text.substr(text.size() - std::min<size_t>(80, text.size()));
  }
}

// A broken pipe ends the program as its signal does, and leaves no temporary file behind.
TEST(SimOutputs, ABrokenPipeLeavesNoTemporaryFile) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string fifo = dir + "/out.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProgramOptions io;
  io.stdout_path = fifo;
  io.while_running = [&](pid_t) {
    std::ifstream in(fifo);
    std::string line;
    std::getline(in, line);  // then the pipe is closed, as by head -1
  };
  std::vector<std::string> args = kForever;
  args.insert(args.end(), {"--runs-csv", "-", "--trace", dir + "/t.jsonl", "--slump", dir + "/s.svg"});
  const ProgramResult run = Sim(args, io);
  EXPECT_EQ(run.signal, SIGPIPE) << run.err;
  EXPECT_TRUE(FilesWith(dir, "incomplete").empty()) << "a temporary file was left";
  EXPECT_FALSE(std::filesystem::exists(dir + "/t.jsonl"));
}

// A replaced file keeps its mode, and a name as long as a file name may be is written.
TEST(SimOutputs, AReplacedFileKeepsItsModeAndLongNamesAreWritten) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string table = WriteFile(dir + "/private.csv", "earlier\n");
  ASSERT_EQ(chmod(table.c_str(), 0600), 0);
  const std::string longest = dir + "/" + std::string(251, 'n') + ".csv";  // 255 bytes
  const ProgramResult run = Sim({"--games", "20", "--runs-csv", table, "--games-csv", longest});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(stat(table.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(table).rfind("run,", 0), 0u);
  EXPECT_EQ(ReadFile(longest).rfind("run,", 0), 0u);
  EXPECT_TRUE(FilesWith(dir, "incomplete").empty());
}

// A trace that cannot be written stops the runs at its first failed write, with the reason.
TEST(SimOutputs, AFailedTraceWriteStopsTheRunsWithTheReason) {
  const std::string dir = testing_support::MakeTempDir();
  ProgramOptions small_files;
  small_files.file_size_limit = 1 << 20;
  for (const char* threads : {"1", "2"}) {
    std::vector<std::string> args = kForever;
    args.insert(args.end(), {"--trace", dir + "/t.jsonl", "--threads", threads});
    const ProgramResult run = Sim(args, small_files);
    ASSERT_FALSE(run.timed_out) << "played on after the trace failed";
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("t.jsonl: writing the trace failed (File too large); the runs stopped there"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/t.jsonl"));
    EXPECT_TRUE(FilesWith(dir, "incomplete").empty());
  }
}

// "-" reads the key script from standard input; its runs are labelled as the script's.
TEST(SimScripts, AKeyScriptFromStandardInputIsLabelledAsTheScripts) {
  const std::string dir = testing_support::MakeTempDir();
  ProgramOptions io;
  io.stdin_path = WriteFile(dir + "/keys.txt", "1000 space\n3000 b\n3500 n\n4000 m\n");
  const ProgramResult run = Sim({"--games", "3", "--json", "--input", "-"}, io);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"player\":\"script\","), std::string::npos) << run.out.substr(0, 300);
  EXPECT_NE(run.out.find("\"script\":\"-\","), std::string::npos) << run.out.substr(0, 300);
  const ProgramResult text = Sim({"--games", "3", "--input", "-"}, io);
  EXPECT_NE(text.out.find("player script,"), std::string::npos) << text.out.substr(0, 300);
}

// The name of a key script is shown escaped in the summary, and after merge.
TEST(SimScripts, TheScriptsNameIsShownEscaped) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string script = WriteFile(dir + "/k\x1b]2;owned\x07.txt", "1000 space\n");
  const ProgramResult run = Sim({"--games", "1", "--input", script});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("k\\x1b]2;owned\\x07.txt"), std::string::npos) << run.out;
  const ProgramResult json = Sim({"--games", "1", "--json", "--input", script});
  const std::string summary = WriteFile(dir + "/s.json", json.out);
  const ProgramResult merged = testing_support::RunProgram({kSim, "merge", summary});
  EXPECT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(merged.out.find('\x1b'), std::string::npos) << merged.out;
}

// A FIFO without a writer: the program says what it waits for, then reads it once one comes.
TEST(SimScripts, AFifoWithoutAWriterIsWaitedForOutLoud) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string fifo = dir + "/keys.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProgramOptions io;
  io.stderr_path = dir + "/err.txt";
  io.seconds = 8;
  io.while_running = [&](pid_t) {
    for (int tries = 0; tries < 2000 && ReadFile(io.stderr_path).find("waiting") == std::string::npos; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The program has the FIFO open to read by now (else no one is there to read it, and no text is written).
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) return;
    const std::string script = "1000 space\n";
    EXPECT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
  };
  const ProgramResult run = Sim({"--games", "1", "--input", fifo}, io);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(ReadFile(io.stderr_path).find("keys.fifo: a FIFO: waiting for something to write into it"),
            std::string::npos);
}

namespace {

// The text of a series of zstd frames or gzip members; nullopt when it is cut or damaged.
std::optional<std::string> Decompressed(const std::string& bytes, bool zstd) {
  std::string text;
  char block[1 << 16];
  if (zstd) {
    ZSTD_DCtx* context = ZSTD_createDCtx();
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t left = 0;
    while (in.pos < in.size) {
      ZSTD_outBuffer out{block, sizeof block, 0};
      left = ZSTD_decompressStream(context, &out, &in);
      if (ZSTD_isError(left)) break;
      text.append(block, out.pos);
    }
    ZSTD_freeDCtx(context);
    if (ZSTD_isError(left) || left != 0) return std::nullopt;
    return text;
  }
  z_stream stream{};
  inflateInit2(&stream, 15 + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (stream.avail_in > 0) {
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof block;
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(block, sizeof block - stream.avail_out);
    if (status == Z_STREAM_END)
      inflateReset(&stream);  // the next member
    else if (status != Z_OK)
      break;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return text;
}

}  // namespace

// A .zst or .gz name writes its output compressed: the same text, with zstd a fifth of its size or less.
TEST(SimOutputs, CompressedOutputsHoldTheSameTextInAFractionOfItsSize) {
  const std::string dir = testing_support::MakeTempDir();
  const std::vector<std::string> settings = {"--games", "2000", "--seed", "3", "--threads", "2"};
  const auto play = [&](const std::string& suffix) {
    std::vector<std::string> args = settings;
    args.insert(args.end(), {"--trace", dir + "/t.jsonl" + suffix, "--games-csv", dir + "/g.csv" + suffix, "--runs-csv",
                             dir + "/r.csv" + suffix});
    const ProgramResult run = Sim(args);
    EXPECT_EQ(run.exit_code, 0) << suffix << ": " << run.err;
  };
  play("");
  for (const auto& [suffix, zstd] : {std::pair{".zst", true}, {".gz", false}}) {
    play(suffix);
    for (const char* name : {"/t.jsonl", "/g.csv", "/r.csv"}) {
      const std::string plain = ReadFile(dir + name), compressed = ReadFile(dir + name + suffix);
      EXPECT_EQ(Decompressed(compressed, zstd), plain) << name << suffix;
      // The runs table has a few lines only: little to compress. gzip, the faster of its levels,
      // makes a games table about a quarter of its size.
      if (std::string(name) != "/r.csv") {
        EXPECT_LE(compressed.size() * (zstd ? 5 : 3), plain.size()) << name << suffix;
      }
    }
  }
  EXPECT_TRUE(FilesWith(dir, "incomplete").empty());
}

// A compressed output on a pipe that a signal ends holds complete frames of whole lines.
TEST(SimOutputs, ACompressedStreamEndsWithACompleteFrameWhenSignalled) {
  for (const auto& [name, zstd] : {std::pair{"/out.jsonl.zst", true}, {"/out.jsonl.gz", false}}) {
    const std::string dir = testing_support::MakeTempDir();
    const std::string fifo = dir + name;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes;
    ProgramOptions io;
    io.while_running = ReadFifo(fifo, bytes, 1 << 20, [](pid_t pid) { kill(pid, SIGTERM); });
    std::vector<std::string> args = kForever;
    args.insert(args.end(), {"--trace", fifo, "--threads", "1"});
    const ProgramResult run = Sim(args, io);
    EXPECT_EQ(run.signal, SIGTERM) << run.err;
    const std::optional<std::string> text = Decompressed(bytes, zstd);
    ASSERT_TRUE(text.has_value()) << name << ": a frame was cut";
    ASSERT_FALSE(text->empty()) << name;
    EXPECT_EQ(text->back(), '\n') << name;
  }
}
