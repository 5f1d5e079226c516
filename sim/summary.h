#pragma once
// The summary printed at the end: as text for a reader, or as one JSON object.
#include <string>

#include "sim/statistics.h"

namespace sim {

struct Summary {
  Statistics stats;
  double wall_seconds = 0;
  double cpu_seconds = 0;
  int threads = 1;
};

std::string FormatSummaryText(const Summary& summary);
std::string FormatSummaryJson(const Summary& summary);

// How far an observed count lies from its expected count, in standard deviations of the
// binomial distribution (0 when nothing was expected).
double DeviationInSigmas(long long observed, long long trials, double chance);

}  // namespace sim
