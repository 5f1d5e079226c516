#pragma once
// The runs table and the games table, as CSV for spreadsheets and notebooks.
#include <string>

#include "sim/figures/run_figures.h"

namespace sim {

// Header lines, each ending in a newline.
std::string RunsCsvHeader();
std::string GamesCsvHeader();

// One run's line; a run cut off by the game limit ends "limit".
std::string RunsCsvLine(const RunFigures& figures);

}  // namespace sim
