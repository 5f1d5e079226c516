#pragma once
// The summary printed at the end: as text for a reader, or as one JSON object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/settings.h"
#include "sim/play/kept_script.h"
#include "sim/figures/statistics.h"

namespace sim {

// The settings a result came from, echoed so that it can be played again from its own file.
struct SettingsEcho {
  std::string version;
  std::string build;  // the version and a digest of the sources the play depends on
  uint32_t seed = 1;
  std::optional<long long> games;  // the game limit in force
  std::optional<long long> runs;
  // Speed and Skip; the machine's seed is left to each run.
  MachineSettings machine;
  std::string player = "auto";
  std::string script;          // the key script's file name; empty: none
  std::string script_sha256;   // its SHA-256, lower-case hex
  std::string shard;           // "K/N"; empty: every run
  long long medal_price = 20;  // for the balance in money
  // What --replay needs beyond the settings above: the key script, when there was one and it was
  // small enough to keep. Absent in the summaries of older builds, which cannot be replayed.
  std::optional<KeptScript> replay;
  friend bool operator==(const SettingsEcho&, const SettingsEcho&) = default;
};

struct Summary {
  Statistics stats;
  double wall_seconds = 0;
  double cpu_seconds = 0;
  int threads = 1;
  std::optional<SettingsEcho> settings = std::nullopt;
  // The summaries added up in this one: 1 for a simulation, the shards for a merge.
  long long shards = 1;
  // The shards a partial merge lacks, and those it holds, as their labels.
  std::vector<std::string> missing_shards = {};
  std::vector<std::string> present_shards = {};
};

std::string FormatSummaryText(const Summary& summary);
// One JSON object on one line. Its last member, "checksum", is the SHA-256 of the members before
// it, the timing and the count of shards included, so that a summary edited or relabelled by
// hand is found out when merged. The time a merge of shards took was measured by no one: its
// wall_seconds and games_per_second are null, its cpu_seconds those of all shards.
std::string FormatSummaryJson(const Summary& summary);
// That checksum, as FormatSummaryJson writes it.
std::string SummaryChecksum(const Summary& summary);
// The SHA-256 of the members before the timing: of the figures alone, which the merge of shards
// shares with the whole simulation. Older builds wrote it as the checksum.
std::string FiguresChecksum(const Summary& summary);

// A replay lets the next game start without a bet: the payout rate counts it as 0 bet and 0 paid.
// The other common reckoning counts the replay as 3 medals paid back and its game as 3 bet.
double PayoutRateReplaysAsBets(const Statistics& s);
// A share as a percentage with one decimal, a mean with two; "-" when nothing was counted.
std::string PercentText(const std::optional<double>& share);
std::string MeanText(const std::optional<double>& mean);

// How far an observed count lies from its expected count, in standard deviations of the
// binomial distribution (0 when nothing was expected).
double DeviationInSigmas(long long observed, long long trials, double chance);

// The chance of a bonus per ordinary game by the lottery table, with no flag held.
double BonusChancePerGame();
// The q quantile of the geometric distribution of the games up to the first success.
long long GeometricQuantile(double chance, double q);

}  // namespace sim
