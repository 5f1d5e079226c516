#pragma once
// Many runs on several threads, merged in run order: the same statistics and trace for any
// number of threads.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/play/input_script.h"
#include "sim/play/press_watcher.h"
#include "sim/run.h"
#include "sim/figures/statistics.h"

namespace sim {

struct SimulationSettings {
  // Total accepted levers over all runs; the run that reaches it ends after that game's result.
  std::optional<long long> game_limit = 10000;
  std::optional<long long> run_limit;
  uint32_t seed = 1;  // run k is seeded with seed + k - 1
  // Speed and Skip; the machine's seed is left to each run.
  MachineSettings machine;
  const InputScript* input = nullptr;  // nullptr: the player plays
  bool list_refused = false;           // runs list their refused presses for on_run
  PlayerKind player = PlayerKind::Auto;
  // What the perfect player takes a held bonus flag to be worth; absent: the exact best play's.
  std::optional<HeldFlagWorth> held_flag_worth;
  std::FILE* trace = nullptr;  // nullptr: no trace
  int threads = 1;             // at most; never more than the cores or the runs needed
  size_t slump_runs = 0;       // how many of the first runs keep their slump curve
  // Play only runs shard_index, shard_index + shard_count, ... of the sequence (shard_index from 1).
  long long shard_index = 1, shard_count = 1;
  bool games_csv = false;  // runs keep their lines of the games table for on_run
  // Called with each run, in run order, as it is merged (for the runs and games tables and the
  // list of refused presses).
  std::function<void(const RunResult&)> on_run;
};

struct SimulationResult {
  Statistics stats;
  double wall_seconds = 0;
  double cpu_seconds = 0;  // of the whole process, all threads
  bool trace_failed = false;
  int threads = 1;  // the worker threads that played
  // Set when a run accepted no lever at all, so that more runs would never reach the game limit.
  bool stopped_without_progress = false;
};

// Played games so far (speculative runs included), for a progress display.
struct SimulationProgress {
  std::atomic<long long> games{0};
  std::atomic<long long> runs{0};  // runs merged
};

// Throws std::runtime_error when a machine cannot be created.
SimulationResult RunSimulation(const SimulationSettings& settings, SimulationProgress* progress = nullptr);

}  // namespace sim
