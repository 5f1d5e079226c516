#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>

#include "machine/settings.h"

namespace sim {

// --player all: every player on the same seeds, compared in one table.
inline constexpr const char* kAllPlayers = "all";
// The player a summary names for runs played from a key script (--input).
inline constexpr const char* kScriptPlayer = "script";

struct Options {
  // Total accepted levers over all runs; absent means no limit of games (only with --runs).
  std::optional<long long> games;
  // Stop after this many runs.
  std::optional<long long> runs;
  // Run k is seeded with seed + k - 1.
  uint32_t seed = 1;
  // The data panel's two settings; the machine's seed is left to each run.
  MachineSettings machine;
  std::string input_path;       // key script; empty: every run plays in auto mode
  std::string trace_path;       // "-" for standard output; empty: no trace
  std::string slump_path;       // SVG slump graph; empty: none
  std::string intervals_path;   // SVG histogram of the bonus intervals; empty: none
  std::string runs_csv_path;    // one line per run; empty: none
  std::string games_csv_path;   // one line per game; empty: none
  std::string player = "auto";  // or kAllPlayers
  std::string skill_plot_path;  // SVG of the players' table (--player all); empty: none
  std::string versus;           // the player the others' payout rates are set against; empty: the first
  // --shard K/N: play runs K, K + N, K + 2N ... only.
  long long shard_index = 1, shard_count = 1;
  // --replay: a --json summary whose settings and key script play its runs again; empty: none.
  std::string replay_path;
  std::string assets_dir;  // --assets, accepted and ignored: the simulator reads no asset
  bool json = false;
  int threads = 1;
  bool progress = true;  // a progress bar on standard error, when it is a terminal
  bool verbose = false;  // list every refused scripted press on standard error
  // The price of a medal, in whatever currency the user reckons in, for the balance in money.
  long long medal_price = 20;

  // The game limit in force: --games, else 10000 unless --runs was given.
  std::optional<long long> GameLimit() const;
};

struct ParsedOptions {
  Options options;
  // Set when the program should stop at once (after --help or --version, or on an error) with
  // this status.
  std::optional<int> exit_status;
  std::string message;  // the help text or the error, for the caller to print
};

// "" when `path` names an SVG file (by its suffix), else why not ("needs a file name ...").
std::string SvgFileProblem(const std::string& path);

// GNU-style options: --games N, --games=N, -g N ...
ParsedOptions ParseOptions(int argc, const char* const argv[]);

}  // namespace sim
