/*
 * Merges, totals and reads quantiles from counts kept in ordered maps, walking from the smallest
 * value up until enough samples are seen.
 */
#include "sim/figures/run_figures.h"

#include <cmath>

#include "sim/figures/checked_sum.h"

namespace sim {

void MergeHistogram(Histogram& into, const Histogram& other) {
  for (const auto& [value, count] : other) AddChecked(into[value], count);
}

long long HistogramCount(const Histogram& histogram) {
  long long total = 0;
  for (const auto& entry : histogram) AddChecked(total, entry.second);
  return total;
}

std::optional<long long> Quantile(const Histogram& histogram, double q) {
  const long long total = HistogramCount(histogram);
  if (total == 0) return std::nullopt;
  // At least 1, so that q = 0 gives the smallest value seen. With 10 samples, q = 0.25 wants
  // ceil(2.5) = 3, the third smallest.
  const long long wanted = std::max(1LL, static_cast<long long>(std::ceil(q * static_cast<double>(total))));
  long long seen = 0;
  for (const auto& [value, count] : histogram) {
    AddChecked(seen, count);
    if (seen >= wanted) return value;
  }
  return histogram.rbegin()->first;
}

const char* QuantileName(double q) {
  if (q == 0.05) return "p5";
  if (q == 0.25) return "p25";
  if (q == 0.5) return "median";
  if (q == 0.75) return "p75";
  return "p95";
}

}  // namespace sim
