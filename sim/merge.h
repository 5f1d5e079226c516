#pragma once
// Summaries of shards put back together: the --json summaries of runs K, K+N, ... of one seeded
// sequence combine into the summary of the whole sequence, as one simulation would print it
// (apart from the timing).
#include <string>
#include <vector>

#include "sim/summary.h"

namespace sim {

// Rebuilds the statistics and settings of a --json summary. Throws std::runtime_error on a
// summary that lacks what merging needs.
Summary ReadSummaryJson(const std::string& text);

// Adds up the sums of the shards. Throws std::runtime_error when they come from different
// settings (seed, speed, skip, player, script, run count, shard count), or when a shard is
// missing or given twice.
Summary MergeSummaries(const std::vector<Summary>& shards);

}  // namespace sim
