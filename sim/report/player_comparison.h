#pragma once
// Where skill pays, in one table: the same seeds played by each player, side by side.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/figures/paired_difference.h"
#include "sim/report/summary.h"

namespace sim {

// The players compared by --player all, from the machine's own auto mode to the perfect player.
std::vector<std::string> ComparedPlayers();

// The players' summaries, each with its settings, and the sums of each two players' paired runs.
struct PlayerComparison {
  std::vector<Summary> players;
  // By the places of two players in `players`, the first before the second.
  std::map<std::pair<size_t, size_t>, PairedSums> pairs;
};

// The place of the player `versus` names in the comparison (the first when empty), or nullopt
// when no player of it has that name.
std::optional<size_t> ReferencePlayer(const PlayerComparison& comparison, const std::string& versus);

// The table, and under it each player's payout rate less that of the player `versus` names.
std::string ComparisonText(const PlayerComparison& comparison, const std::string& versus = "");
// {"players":[summary, ...],"paired":{...},"exact":{...}}: each player's whole JSON summary, in
// the table's order; the paired differences with the sums behind them and a checksum of their
// own, as FormatSummaryJson gives each summary.
std::string ComparisonJson(const PlayerComparison& comparison, const std::string& versus = "");
// The checksum of the "paired" member as ComparisonJson writes it.
std::string PairedChecksum(const PlayerComparison& comparison, const std::string& versus);
// The table as a plot: a panel for each figure, a bar for each player.
std::string SkillPlotSvg(const std::vector<Summary>& players);

}  // namespace sim
