#pragma once
// The bonus-interval picture: a histogram of the ordinary games up to each bonus, with the
// counts that a bonus drawn by the lottery alone, at its table's chance, would give.
#include <string>

#include "sim/figures/run_figures.h"

namespace sim {

// chance: the chance of a bonus per ordinary game by the lottery table.
std::string IntervalsSvg(const Histogram& intervals, double chance);

}  // namespace sim
