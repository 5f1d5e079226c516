// The headless simulator: the machine played at full speed on a virtual clock, with a summary,
// a trace of its operations and a slump graph.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/installed_data.h"
#include "sim/input_script.h"
#include "sim/options.h"
#include "sim/simulation.h"
#include "sim/slump_svg.h"
#include "sim/summary.h"

namespace {

constexpr size_t kSlumpRuns = 10;

// The folder holding g01.bmp: the source tree's assets folder when the program runs from its
// build folder, else the current folder or its assets folder.
std::string FindAssetDir() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates;
  if (!error) {
    candidates.push_back(program.parent_path().parent_path() / "assets");
    candidates.push_back(program.parent_path() / "assets");
  }
  candidates.push_back(InstalledDataFolder());
  candidates.push_back(".");
  candidates.push_back("assets");
  for (const fs::path& dir : candidates)
    if (fs::exists(dir / "g01.bmp", error)) return dir.string();
  return "";
}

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
      fraction = static_cast<double>(runs) / *options_.runs;
      std::snprintf(count, sizeof count, "%lld / %lld runs", runs, *options_.runs);
    }
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(fraction * kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '-');
    std::fprintf(stderr, "\r[%s] %3d%%  %s", bar.c_str(), static_cast<int>(fraction * 100), count);
    std::fflush(stderr);
  }

  const sim::SimulationProgress& progress_;
  const sim::Options& options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  const sim::ParsedOptions parsed = sim::ParseOptions(argc, argv);
  if (parsed.exit_status) {
    std::fputs(parsed.message.c_str(), *parsed.exit_status == 0 ? stdout : stderr);
    return *parsed.exit_status;
  }
  const sim::Options& options = parsed.options;

  try {
    sim::InputScript script;
    if (!options.input_path.empty()) script = sim::LoadInputScript(options.input_path);

    std::FILE* trace = nullptr;
    const bool trace_on_stdout = options.trace_path == "-";
    if (trace_on_stdout) {
      trace = stdout;
    } else if (!options.trace_path.empty()) {
      trace = std::fopen(options.trace_path.c_str(), "wb");
      if (!trace) throw std::runtime_error(options.trace_path + ": the trace cannot be written");
    }
    static char trace_buffer[1 << 20];
    if (trace) std::setvbuf(trace, trace_buffer, _IOFBF, sizeof trace_buffer);

    sim::SimulationSettings settings;
    settings.game_limit = options.GameLimit();
    settings.run_limit = options.runs;
    settings.seed = options.seed;
    settings.speed = options.speed;
    settings.skip = options.skip;
    settings.input = options.input_path.empty() ? nullptr : &script;
    settings.asset_dir = options.assets_dir.empty() ? FindAssetDir() : options.assets_dir;
    settings.trace = trace;
    settings.threads = options.threads;
    settings.slump_runs = options.slump_path.empty() ? 0 : kSlumpRuns;

    sim::SimulationProgress progress;
    sim::SimulationResult result;
    {
      std::optional<ProgressBar> bar;
      if (options.progress && isatty(STDERR_FILENO)) bar.emplace(progress, options);
      result = sim::RunSimulation(settings, &progress);
    }

    bool failed = false;
    if (trace && (std::fflush(trace) != 0 || result.trace_failed)) {
      std::fprintf(stderr, "%s: writing the trace failed\n", options.trace_path.c_str());
      failed = true;
    }
    if (trace && !trace_on_stdout) std::fclose(trace);
    if (!options.slump_path.empty()) sim::WriteSlumpSvg(options.slump_path, result.stats.slumps);
    if (result.stopped_without_progress)
      std::fprintf(stderr, "luminario-sim: a run accepted no lever; stopped before the game limit\n");

    sim::Summary summary{result.stats, result.wall_seconds, result.cpu_seconds, options.threads};
    const std::string text = options.json ? sim::FormatSummaryJson(summary) : sim::FormatSummaryText(summary);
    // With the trace on standard output the summary goes to standard error, out of its way.
    std::FILE* out = trace_on_stdout ? stderr : stdout;
    std::fputs(text.c_str(), out);
    if (std::fflush(out) != 0) failed = true;
    return failed ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario-sim: %s\n", e.what());
    return 1;
  }
}
