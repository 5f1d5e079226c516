#pragma once
// The slump graph: medals won or lost against games, one line per run, bonus starts marked.
#include <string>
#include <vector>

#include "sim/figures/statistics.h"

namespace sim {

std::string SlumpSvg(const std::vector<SlumpSeries>& runs);

// Round steps for an axis: 1, 2 or 5 times a power of ten, giving at most max_ticks intervals.
double NiceStep(double span, int max_ticks);

}  // namespace sim
