/*
 * Turns "K/N" text into a shard and back, and works out by arithmetic which runs fall to it. The
 * division and the last run's number rely on the bounds ParseShard enforces: index and count at
 * least 1.
 */
#include "sim/play/shard.h"

#include "command_line/whole_number.h"

namespace sim {

std::optional<Shard> ParseShard(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<long long> index = command_line::WholeNumberIn(text.substr(0, slash), 1, kMostShards);
  const std::optional<long long> count = command_line::WholeNumberIn(text.substr(slash + 1), 1, kMostShards);
  if (!index || !count || *index > *count) return std::nullopt;
  return Shard{*index, *count};
}

std::string ShardLabel(const Shard& shard) { return std::to_string(shard.index) + "/" + std::to_string(shard.count); }

// Shard 2/3 of 8 runs plays 2, 5 and 8: (8 - 2) / 3 + 1 = 3. The test comes first because -1 / 3
// truncates to 0, which would give shard 3/3 of 2 runs one run.
long long ShardRunCount(const Shard& shard, long long runs) {
  return runs < shard.index ? 0 : (runs - shard.index) / shard.count + 1;
}

long long ShardLastRun(const Shard& shard, long long runs) {
  const long long count = ShardRunCount(shard, runs);
  return count == 0 ? 0 : shard.index + (count - 1) * shard.count;
}

std::string NamedShards(const std::vector<std::string>& labels, const std::string& separator) {
  constexpr size_t kNamed = 10;
  std::string text;
  for (size_t i = 0; i < labels.size() && i < kNamed; ++i) text += (i == 0 ? "" : separator) + labels[i];
  // Twelve labels give ten names and "and 2 more"; exactly ten give no tail.
  if (labels.size() > kNamed) text += " and " + std::to_string(labels.size() - kNamed) + " more";
  return text;
}

}  // namespace sim
