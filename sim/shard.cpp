/*
 * Reads a shard given as index/count and works out which runs of a sequence it plays: index, index
 * + count, index + 2 * count and so on. ParseShard lets through only 1 <= index <= count; the run
 * arithmetic relies on this, as it divides by count unchecked.
 */
#include "sim/shard.h"

#include <cerrno>
#include <cstdlib>

namespace sim {
namespace {

// Digits only, as a number from 1 to kMostShards.
std::optional<long long> ShardNumber(const std::string& text) {
  // At most seven digits, so strtoll below cannot overflow; signs and spaces are refused as well.
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < 1 || value > kMostShards) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Shard> ParseShard(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<long long> index = ShardNumber(text.substr(0, slash));
  // A second slash ends up in this part and fails the digits test.
  const std::optional<long long> count = ShardNumber(text.substr(slash + 1));
  if (!index || !count || *index > *count) return std::nullopt;
  return Shard{*index, *count};
}

std::string ShardLabel(const Shard& shard) {
  return std::to_string(shard.index) + "/" + std::to_string(shard.count);
}

long long ShardRunCount(const Shard& shard, long long runs) {
  // Shard 2/4 of 10 runs plays 2, 6 and 10: (10 - 2) / 4 + 1 = 3.
  return runs < shard.index ? 0 : (runs - shard.index) / shard.count + 1;
}

long long ShardLastRun(const Shard& shard, long long runs) {
  const long long count = ShardRunCount(shard, runs);
  return count == 0 ? 0 : shard.index + (count - 1) * shard.count;
}

}  // namespace sim
