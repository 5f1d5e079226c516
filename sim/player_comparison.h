#pragma once
// Where skill pays, in one table: the same seeds played by each player, side by side.
#include <string>
#include <vector>

#include "sim/summary.h"

namespace sim {

// The players compared by --player all, from the machine's own auto mode to the perfect player.
std::vector<std::string> ComparedPlayers();

// One summary per player, each with its settings.
std::string ComparisonText(const std::vector<Summary>& players);
// {"players":[summary, ...]}: each player's whole JSON summary, in the table's order.
std::string ComparisonJson(const std::vector<Summary>& players);
// The table as a plot: a panel for each figure, a bar for each player.
std::string SkillPlotSvg(const std::vector<Summary>& players);

}  // namespace sim
