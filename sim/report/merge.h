#pragma once
// Summaries of shards put back together: the --json summaries of runs K, K+N, ... of one seeded
// sequence combine into the summary of the whole sequence, as one simulation would print it
// (apart from the timing).
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/report/player_comparison.h"
#include "sim/play/shard.h"
#include "sim/report/summary.h"

namespace sim {

// Far more than a summary's text: its histograms hold one entry (about ten bytes) a value seen
// (a run's length in games, the medals at its end, a wait for a bonus), room for some 400,000
// values. The file is parsed whole, at about 50 bytes of memory a byte of text, so this bound
// is also what a forged file may cost.
inline constexpr size_t kLargestSummary = 4u << 20;
// The table of --player all holds a summary for each player.
inline constexpr size_t kLargestComparison = 6 * kLargestSummary;
// More than any simulation plays (games, medals, runs ...): a larger count in a summary is forged.
inline constexpr long long kMostCount = 1'000'000'000'000'000LL;

// Rebuilds the statistics and settings of a --json summary. Throws std::runtime_error naming
// the key at fault ("sums.payout.n: ...") when one is missing or holds what cannot be (a
// negative or too large count, a time that is not a finite number of seconds), or when the
// checksum does not match what the summary holds, its timing included (an older summary whose
// checksum leaves the timing out is refused as such).
Summary ReadSummaryJson(const std::string& text);
// The --json table of --player all: each player's summary read as ReadSummaryJson reads one (its
// faults named as "players[2]: ..."), and the paired sums, checked against the checksum of their
// own and against the players' runs.
PlayerComparison ReadComparisonJson(const std::string& text);
// Either of the two, as the text holds.
std::variant<Summary, PlayerComparison> ReadMergeableJson(const std::string& text);

// Adds up the summaries of shards one at a time, so that memory does not grow with their number.
class SummaryMerger {
 public:
  // Throws std::runtime_error naming the summary (by `source`) and the reason when it does not
  // belong with those added before: another build or other settings, a shard label that is not
  // K/N of the same N, a shard given twice, or runs other than those its label names.
  void Add(const Summary& summary, const std::string& source);
  // The sum so far. Throws std::runtime_error when nothing was added, or when shards are missing
  // and `partial` is false; a partial sum lists the labels of the missing shards.
  Summary Result(bool partial = false) const;

 private:
  std::optional<Summary> merged_;
  std::string first_source_;
  long long shard_count_ = 0;
  std::map<long long, std::string> sources_;  // by shard index
};

// Adds up the tables of --player all of the shards, player by player, and the sums of their
// paired runs.
class ComparisonMerger {
 public:
  // Throws std::runtime_error as SummaryMerger::Add does, for any player's summary, and when the
  // table does not compare the same players as those added before.
  void Add(const PlayerComparison& comparison, const std::string& source);
  // As SummaryMerger::Result, for every player.
  PlayerComparison Result(bool partial = false) const;

 private:
  std::vector<std::string> names_;
  std::vector<SummaryMerger> players_;
  std::map<std::pair<size_t, size_t>, PairedSums> pairs_;
};

// All of `shards` through a SummaryMerger, strict.
Summary MergeSummaries(const std::vector<Summary>& shards);

}  // namespace sim
