#pragma once
// One run: one life of the machine, from its start to its end, on the calling thread. The run
// builds its own virtual clock and the simulator's host over it, and plays the machine through
// that host: no window, no pictures, no sound. Runs on other threads share nothing.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_observer.h"
#include "machine/settings.h"
#include "sim/play/input_script.h"
#include "sim/play/press_watcher.h"
#include "sim/play/players.h"
#include "sim/figures/statistics.h"
#include "sim/report/trace_writer.h"

namespace sim {

struct RunSettings {
  long long run = 1;                   // the run number, from 1
  MachineSettings machine{.seed = 1};  // the run's seed, Speed and Skip
  // The presses of the run, shared with every other run and read where they lie; nullptr: the
  // player plays.
  const InputScript* input = nullptr;
  bool list_refused = false;  // keep the refused presses in RunResult::refused (else only count them)
  PlayerKind player = PlayerKind::Auto;
  // What the perfect player takes a held bonus flag to be worth; absent: the exact best play's.
  std::optional<HeldFlagWorth> held_flag_worth;
  // The run ends after the result of this game (its number of accepted levers).
  std::optional<long long> game_limit;
  bool trace = false;
  // Where the trace may go at once; nullptr: it is kept until it is written in run order.
  std::FILE* trace_direct = nullptr;
  bool keep_slump = false;
  bool games_csv = false;  // write the run's lines of the games table
  // Set by another thread when the run is no longer wanted.
  const std::atomic<bool>* cancel = nullptr;
  // Counts accepted levers as they happen, for a progress display.
  std::atomic<long long>* games_played = nullptr;
};

struct RunResult {
  long long run = 0;
  long long games = 0;  // accepted levers
  RunEnd end = RunEnd::Closed;
  bool cancelled = false;
  Statistics stats;
  RunFigures figures;
  std::string games_csv;
  std::optional<TraceBuffer> trace;
  uint32_t seed = 0;
  uint64_t final_rng = 0;  // the generator's state when the run ended
  uint64_t virtual_ms = 0;
  // The scripted presses the machine refused, in the order it met them (with list_refused).
  std::vector<RefusedPress> refused;
};

// A scripted run whose script is used up ends when the machine has taken no lever and stopped
// no reel for this long: a reel left turning would otherwise turn for ever.
inline constexpr uint32_t kIdleAfterScriptMs = 60'000;

// Plays one run.
RunResult PlayRun(const RunSettings& settings);

}  // namespace sim
