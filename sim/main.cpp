// The headless simulator: the machine played at full speed on a virtual clock, with a summary,
// a trace of its operations and a slump graph.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "sim/csv_tables.h"
#include "sim/input_script.h"
#include "sim/intervals_svg.h"
#include "sim/merge.h"
#include "sim/options.h"
#include "sim/output_file.h"
#include "sim/sha256.h"
#include "sim/simulation.h"
#include "sim/slump_svg.h"
#include "sim/summary.h"

namespace {

constexpr size_t kSlumpRuns = 10;

// A bar on standard error, redrawn a few times a second while the runs play.
class ProgressBar {
 public:
  ProgressBar(const sim::SimulationProgress& progress, const sim::Options& options)
      : progress_(progress), options_(options), thread_([this] { Loop(); }) {}
  ~ProgressBar() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::fprintf(stderr, "\r%*s\r", 72, "");
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) Draw();
  }

  void Draw() {
    const std::optional<long long> limit = options_.GameLimit();
    double fraction;
    char count[64];
    if (limit) {
      const long long games = std::min(progress_.games.load(), *limit);
      fraction = static_cast<double>(games) / *limit;
      std::snprintf(count, sizeof count, "%lld / %lld games", games, *limit);
    } else {
      const long long runs = progress_.runs.load();
      const long long wanted = ShardRuns();
      fraction = static_cast<double>(runs) / wanted;
      std::snprintf(count, sizeof count, "%lld / %lld runs", runs, wanted);
    }
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(fraction * kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '-');
    // The time left, at the pace so far.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char left[32] = "";
    if (fraction > 0.001) {
      const long long seconds = static_cast<long long>(elapsed * (1 - fraction) / fraction);
      std::snprintf(left, sizeof left, ", %lld:%02lld left", seconds / 60, seconds % 60);
    }
    std::fprintf(stderr, "\r[%s] %3d%%  %s%s   ", bar.c_str(), static_cast<int>(fraction * 100), count, left);
    std::fflush(stderr);
  }

  // The runs this shard plays of the whole sequence.
  long long ShardRuns() const {
    const long long all = *options_.runs;
    return all < options_.shard_index ? 0 : (all - options_.shard_index) / options_.shard_count + 1;
  }

  const sim::SimulationProgress& progress_;
  const sim::Options& options_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": cannot be read");
  return text.str();
}

// luminario-sim merge [--json] A.json B.json ...: the summary of the shards together.
int Merge(int argc, char** argv) {
  bool json = false;
  std::vector<sim::Summary> shards;
  try {
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--json" || arg == "-j") {
        json = true;
        continue;
      }
      try {
        shards.push_back(sim::ReadSummaryJson(ReadWholeFile(arg)));
      } catch (const std::exception& e) {
        throw std::runtime_error(arg + ": " + e.what());
      }
    }
    if (shards.empty()) {
      std::fprintf(stderr, "Usage: %s merge [--json] SUMMARY.json...\n", argv[0]);
      return 2;
    }
    const sim::Summary merged = sim::MergeSummaries(shards);
    const std::string text = json ? sim::FormatSummaryJson(merged) : sim::FormatSummaryText(merged);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario-sim merge: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "merge") return Merge(argc, argv);
  const sim::ParsedOptions parsed = sim::ParseOptions(argc, argv);
  if (parsed.exit_status) {
    if (*parsed.exit_status != 0) {
      std::fputs(parsed.message.c_str(), stderr);
      return *parsed.exit_status;
    }
    // The help asked for: lost help is a failure like any other lost output.
    if (sim::WriteAll(stdout, parsed.message)) return 0;
    std::fprintf(stderr, "luminario-sim: writing the help failed: %s\n", std::strerror(errno));
    return 1;
  }
  const sim::Options& options = parsed.options;

  try {
    sim::InputScript script;
    sim::SettingsEcho echo;
    echo.version = LUMINARIO_VERSION;
    echo.seed = options.seed;
    echo.games = options.GameLimit();
    echo.runs = options.runs;
    echo.speed = options.speed;
    echo.skip = options.skip;
    echo.player = options.player;
    if (options.shard_count > 1) echo.shard = std::to_string(options.shard_index) + "/" + std::to_string(options.shard_count);
    if (!options.input_path.empty()) {
      script = sim::LoadInputScript(options.input_path);
      echo.script = options.input_path;
      echo.script_sha256 = sim::Sha256Hex(ReadWholeFile(options.input_path));
    }
    // Every output file is opened before the runs start: a name that cannot be written fails now.
    std::optional<sim::OutputFile> trace;
    if (!options.trace_path.empty()) trace.emplace(options.trace_path, "trace");
    std::optional<sim::OutputFile> slump;
    if (!options.slump_path.empty()) slump.emplace(options.slump_path, "slump graph");
    std::optional<sim::OutputFile> intervals;
    if (!options.intervals_path.empty()) intervals.emplace(options.intervals_path, "bonus-interval graph");
    std::optional<sim::OutputFile> runs_csv;
    if (!options.runs_csv_path.empty()) runs_csv.emplace(options.runs_csv_path, "runs table");
    std::optional<sim::OutputFile> games_csv;
    if (!options.games_csv_path.empty()) games_csv.emplace(options.games_csv_path, "games table");
    static char trace_buffer[1 << 20];
    if (trace) std::setvbuf(trace->Stream(), trace_buffer, _IOFBF, sizeof trace_buffer);
    const bool trace_on_stdout = trace && trace->IsStandardOutput();

    bool table_failed = false;
    const auto put = [&](std::optional<sim::OutputFile>& table, const std::string& text) {
      if (table && !sim::WriteAll(table->Stream(), text)) table_failed = true;
    };
    put(runs_csv, sim::RunsCsvHeader());
    put(games_csv, sim::GamesCsvHeader());

    sim::SimulationSettings settings;
    settings.game_limit = options.GameLimit();
    settings.run_limit = options.runs;
    settings.seed = options.seed;
    settings.speed = options.speed;
    settings.skip = options.skip;
    settings.input = options.input_path.empty() ? nullptr : &script;
    settings.player = *sim::PlayerOfName(options.player);
    settings.trace = trace ? trace->Stream() : nullptr;
    settings.threads = options.threads;
    settings.slump_runs = slump ? kSlumpRuns : 0;
    settings.list_refused = options.verbose;
    settings.shard_index = options.shard_index;
    settings.shard_count = options.shard_count;
    settings.games_csv = games_csv.has_value();
    if (runs_csv || games_csv)
      settings.on_run = [&](const sim::RunResult& run) {
        put(runs_csv, sim::RunsCsvLine(run.figures));
        put(games_csv, run.games_csv);
      };

    sim::SimulationProgress progress;
    sim::SimulationResult result;
    {
      std::optional<ProgressBar> bar;
      if (options.progress && isatty(STDERR_FILENO)) bar.emplace(progress, options);
      result = sim::RunSimulation(settings, &progress);
    }

    // Each failure is told on standard error while it can still take it; any one fails the program.
    bool failed = false;
    const auto report = [&failed](const std::string& text) {
      std::fputs(("luminario-sim: " + text + "\n").c_str(), stderr);
      failed = true;
    };
    if (trace && (result.trace_failed || !trace->Close())) report(options.trace_path + ": writing the trace failed");
    if (slump && !(sim::WriteAll(slump->Stream(), sim::SlumpSvg(result.stats.slumps)) && slump->Close()))
      report(options.slump_path + ": writing the slump graph failed");
    if (result.stopped_without_progress &&
        !sim::WriteAll(stderr, "luminario-sim: a run accepted no lever; stopped before the game limit\n"))
      failed = true;
    if (options.verbose) {
      std::string list;
      for (const sim::RefusedPress& r : result.refused)
        list += "luminario-sim: run " + std::to_string(r.run) + ": " + options.input_path + ":" +
                std::to_string(r.press.line) + ": " + sim::NameOfKey(r.press.key) + " at " +
                std::to_string(r.press.time_ms) + " ms refused: " + r.reason + "\n";
      if (!sim::WriteAll(stderr, list)) failed = true;
    }
    if (intervals && !(sim::WriteAll(intervals->Stream(), sim::IntervalsSvg(result.stats.bonus_intervals,
                                                                         sim::BonusChancePerGame())) &&
                       intervals->Close()))
      report(options.intervals_path + ": writing the bonus-interval graph failed");
    for (auto* table : {&runs_csv, &games_csv})
      if (*table && !(*table)->Close()) table_failed = true;
    if (table_failed) report("writing a CSV table failed");

    sim::Summary summary{result.stats, result.wall_seconds, result.cpu_seconds, result.threads, echo};
    const std::string text = options.json ? sim::FormatSummaryJson(summary) : sim::FormatSummaryText(summary);
    // With the trace on standard output the summary goes to standard error, out of its way.
    std::FILE* out = trace_on_stdout ? stderr : stdout;
    if (!sim::WriteAll(out, text)) {
      if (out == stdout) report(std::string("writing the summary failed: ") + std::strerror(errno));
      failed = true;
    }
    return failed ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario-sim: %s\n", e.what());
    return 1;
  }
}
