#include "sim/simulation.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/run.h"

namespace sim {
namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Runs are played ahead on worker threads and merged here strictly in run order. A run played
// ahead does not yet know how many games the runs before it will take, so it plays with the
// limit known when it began (an upper bound); if it turns out to have played past the true
// limit, or to have ended exactly at it, it is played again with the true limit. Runs are
// deterministic, so the merged result is the one a single thread gives.
class Scheduler {
 public:
  Scheduler(const SimulationSettings& settings, SimulationProgress* progress)
      : settings_(settings), progress_(progress), workers_(WorkersFor(settings)) {}

  SimulationResult Run() {
    const auto started = std::chrono::steady_clock::now();
    const double cpu_started = CpuSeconds();
    const bool parallel = workers_ > 1;
    std::vector<std::thread> workers;
    if (parallel)
      for (int i = 0; i < workers_; ++i) workers.emplace_back([this] { Work(); });
    result_.threads = workers_;

    try {
      for (long long k = 1;; ++k) {
        if (settings_.run_limit && RunNumber(k) > *settings_.run_limit) break;
        if (settings_.game_limit && consumed_ >= *settings_.game_limit) break;
        RunResult run = parallel ? Await(k) : Play(k, Remaining(), settings_.trace);
        // A run played on its own thread has the true limit already.
        if (parallel && !FitsLimit(run, Remaining())) run = Play(k, Remaining(), nullptr);
        Merge(run);
        // A trace that cannot be written stops the runs at its first failure.
        if (result_.trace_failed) break;
        if (run.games == 0 && settings_.game_limit && !settings_.run_limit) {
          result_.stopped_without_progress = true;
          break;
        }
      }
    } catch (...) {
      Stop(workers);
      throw;
    }
    Stop(workers);
    result_.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result_.cpu_seconds = CpuSeconds() - cpu_started;
    return std::move(result_);
  }

 private:
  // More threads than cores only make the run being waited for share a core with runs that are
  // not wanted yet; more than the runs to play have nothing to do.
  static int WorkersFor(const SimulationSettings& settings) {
    const long long cores = std::max(1u, std::thread::hardware_concurrency());
    long long workers = std::min<long long>(std::max(settings.threads, 1), cores);
    if (settings.run_limit) workers = std::min(workers, std::max(*settings.run_limit, 1LL));
    return static_cast<int>(workers);
  }

  std::optional<long long> Remaining() const {
    if (!settings_.game_limit) return std::nullopt;
    return *settings_.game_limit - consumed_;
  }

  // Whether a run played with a limit of its own is the run the true remaining limit gives.
  static bool FitsLimit(const RunResult& run, std::optional<long long> remaining) {
    if (!remaining) return true;
    return run.end == RunEnd::Limit ? run.games == *remaining : run.games < *remaining;
  }

  // The run number of the k-th run this simulation plays: every run, or those of its shard.
  long long RunNumber(long long k) const { return settings_.shard_index + (k - 1) * settings_.shard_count; }

  RunResult Play(long long k, std::optional<long long> limit, std::FILE* direct) {
    RunSettings s;
    s.run = RunNumber(k);
    s.machine = settings_.machine;
    s.machine.seed = static_cast<uint32_t>(settings_.seed + static_cast<uint64_t>(s.run - 1));
    s.input = settings_.input;
    s.list_refused = settings_.list_refused;
    s.player = settings_.player;
    s.held_flag_worth = settings_.held_flag_worth;
    s.game_limit = limit;
    s.trace = settings_.trace != nullptr;
    s.trace_direct = direct;
    s.keep_slump = static_cast<size_t>(k) <= settings_.slump_runs;
    s.games_csv = settings_.games_csv;
    s.cancel = &cancel_;
    s.games_played = progress_ ? &progress_->games : nullptr;
    return PlayRun(s);
  }

  void Merge(RunResult& run) {
    if (run.trace && !run.trace->WriteTo(settings_.trace)) result_.trace_failed = true;
    result_.stats.Merge(run.stats, settings_.slump_runs);
    if (settings_.on_run) settings_.on_run(run);
    std::lock_guard lock(mutex_);
    consumed_ += run.games;
    ++merged_;
    if (progress_) progress_->runs.store(merged_, std::memory_order_relaxed);
    wake_.notify_all();
  }

  RunResult Await(long long k) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return error_ || done_.count(k) != 0; });
    if (error_) std::rethrow_exception(error_);
    RunResult run = std::move(done_.at(k));
    done_.erase(k);
    return run;
  }

  void Work() {
    for (;;) {
      long long k;
      std::optional<long long> limit;
      {
        std::unique_lock lock(mutex_);
        // Play at most one run a thread ahead of the merge, to bound wasted work and memory.
        wake_.wait(lock, [&] { return stopping_ || next_ <= merged_ + workers_; });
        if (stopping_) return;
        if (settings_.run_limit && RunNumber(next_) > *settings_.run_limit) return;
        k = next_++;
        limit = Remaining();
      }
      try {
        RunResult run = Play(k, limit, nullptr);
        std::lock_guard lock(mutex_);
        if (!run.cancelled) done_.emplace(k, std::move(run));
      } catch (...) {
        std::lock_guard lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
      wake_.notify_all();
    }
  }

  void Stop(std::vector<std::thread>& workers) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      cancel_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers) t.join();
  }

  const SimulationSettings& settings_;
  SimulationProgress* progress_;
  const int workers_;
  SimulationResult result_;
  long long consumed_ = 0;  // games of the merged runs; written under the lock

  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> cancel_{false};
  bool stopping_ = false;
  long long next_ = 1;
  long long merged_ = 0;
  std::map<long long, RunResult> done_;
  std::exception_ptr error_;
};

}  // namespace

SimulationResult RunSimulation(const SimulationSettings& settings, SimulationProgress* progress) {
  Scheduler scheduler(settings, progress);
  return scheduler.Run();
}

}  // namespace sim
