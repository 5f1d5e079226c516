#pragma once
// Figures of whole runs: one line per run, and the spreads over many runs (medals at the end,
// run lengths, the ordinary games between bonuses) kept as exact counts of each value, so that
// their quantiles are the same however the runs were split and merged.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "machine/machine_observer.h"

namespace sim {

struct RunFigures {
  long long run = 0;
  uint32_t seed = 0;
  long long games = 0;           // accepted levers
  long long ordinary_games = 0;  // games with no bonus running
  long long total_games = 0;     // the machine's own TotalGames at the end
  long long big = 0, reg = 0;    // bonuses started
  long long bet = 0, paid = 0;   // medals
  int peak_credits = 0, lowest_credits = 0, credits_at_end = 0;
  RunEnd end = RunEnd::Closed;
};

// How many times each value was seen.
using Histogram = std::map<long long, long long>;

void MergeHistogram(Histogram& into, const Histogram& other);
long long HistogramCount(const Histogram& histogram);
// The smallest value v with at least q of the samples at or below it (q from 0 to 1); nullopt
// for an empty histogram.
std::optional<long long> Quantile(const Histogram& histogram, double q);

// The quantiles shown in summaries.
inline constexpr double kQuantiles[] = {0.05, 0.25, 0.5, 0.75, 0.95};
const char* QuantileName(double q);  // "p5", "p25", "median", "p75", "p95"

}  // namespace sim
