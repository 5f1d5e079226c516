#pragma once
// A shard of a seeded sequence of runs: "K/N" plays runs K, K + N, K + 2N ... of the sequence.
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Shard {
  long long index = 1, count = 1;
  friend bool operator==(const Shard&, const Shard&) = default;
};

inline constexpr long long kMostShards = 1'000'000;

// "K/N" with 1 <= K <= N <= kMostShards and nothing else; nullopt otherwise.
std::optional<Shard> ParseShard(const std::string& text);
std::string ShardLabel(const Shard& shard);
// The first few of `labels` joined by `separator`, then "and N more" for the rest: a list of
// missing shards stays a line long, whatever their number.
std::string NamedShards(const std::vector<std::string>& labels, const std::string& separator);

// How many of `runs` runs the shard plays, and the number of the last one (0 when none).
long long ShardRunCount(const Shard& shard, long long runs);
long long ShardLastRun(const Shard& shard, long long runs);

}  // namespace sim
