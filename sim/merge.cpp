/*
 * Turns the JSON text of a summary back into a Summary and folds the summaries of several shards
 * into one. ReadSummaryJson parses the text and fills settings, statistics and timing through the
 * small converters above it, which throw when a value has the wrong shape. MergeSummaries takes
 * such summaries in any order, checks each against the ones before it and adds it to a running
 * total. The total is returned only once the number of distinct shards matches the N in their
 * labels.
 */
#include "sim/merge.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "sim/json_reader.h"
#include "sim/trace_writer.h"

namespace sim {
namespace {

// The kind is tested as well as the text, so a value that is not a JSON number is refused even if
// its text would parse.
WideInt Wide(const JsonValue& value) {
  const std::optional<WideInt> v = ParseWideInt(value.text);
  if (value.kind != JsonValue::Kind::Number || !v) throw std::runtime_error("JSON: expected a whole number");
  return *v;
}

RatioSample SampleOf(const JsonValue& v) {
  RatioSample s;
  s.n = v["n"].Integer();
  s.sum_x = Wide(v["x"]);
  s.sum_y = Wide(v["y"]);
  s.sum_xx = Wide(v["xx"]);
  s.sum_yy = Wide(v["yy"]);
  s.sum_xy = Wide(v["xy"]);
  return s;
}

Histogram HistogramOf(const JsonValue& v) {
  Histogram h;
  for (const JsonValue& pair : v.items) {
    if (pair.items.size() != 2) throw std::runtime_error("JSON: a histogram entry is not [value, count]");
    // Adding instead of assigning keeps entries that repeat a value: [5,2] and [5,3] give a count
    // of 5 for the value 5.
    h[pair.items[0].Integer()] += pair.items[1].Integer();
  }
  return h;
}

// Keeps null apart from 0, so a limit that was not set does not come back as a limit of zero.
std::optional<long long> OptionalInteger(const JsonValue& v) {
  if (v.IsNull()) return std::nullopt;
  return v.Integer();
}

// Null and an empty string come back alike; MergeSummaries reads an empty shard label as the whole
// sequence.
std::string OptionalString(const JsonValue& v) { return v.IsNull() ? "" : v.String(); }

// Inverts RunEndName by trying each listed value, so the spelling lives in that function alone. A
// new RunEnd must be added to this list, or summaries with a cut run that ended so are refused.
RunEnd RunEndOf(const std::string& name) {
  for (RunEnd end : {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit})
    if (RunEndName(end) == name) return end;
  throw std::runtime_error("JSON: unknown end of run \"" + name + "\"");
}

RunFigures RunFiguresOf(const JsonValue& v) {
  RunFigures f;
  f.run = v["run"].Integer();
  f.seed = static_cast<uint32_t>(v["seed"].Integer());
  f.games = v["games"].Integer();
  f.ordinary_games = v["ordinary_games"].Integer();
  f.total_games = v["total_games"].Integer();
  f.big = v["big"].Integer();
  f.reg = v["reg"].Integer();
  f.bet = v["bet"].Integer();
  f.paid = v["paid"].Integer();
  f.peak_credits = static_cast<int>(v["peak_credits"].Integer());
  f.lowest_credits = static_cast<int>(v["lowest_credits"].Integer());
  f.credits_at_end = static_cast<int>(v["credits_at_end"].Integer());
  f.end = RunEndOf(v["end"].String());
  return f;
}

}  // namespace

Summary ReadSummaryJson(const std::string& text) {
  const JsonValue json = ParseJson(text);
  Summary summary;
  // A reference, so the statistics go straight into the result, while the settings are gathered in
  // e and copied in once complete.
  Statistics& s = summary.stats;
  SettingsEcho e;
  e.version = json["version"].String();
  const JsonValue& settings = json["settings"];
  e.seed = static_cast<uint32_t>(settings["seed"].Integer());
  e.games = OptionalInteger(settings["games"]);
  e.runs = OptionalInteger(settings["runs"]);
  e.speed = static_cast<int>(settings["speed"].Integer());
  e.skip = static_cast<int>(settings["skip"].Integer());
  e.player = settings["player"].String();
  e.script = OptionalString(settings["script"]);
  e.script_sha256 = OptionalString(settings["script_sha256"]);
  e.shard = OptionalString(settings["shard"]);
  summary.settings = e;

  s.games = json["games"].Integer();
  s.runs = json["runs"].Integer();
  s.total_games = json["total_games"].Integer();
  const JsonValue& kinds = json["games_by_kind"];
  // Counts are looked up by name and stored by enum value, so the order of the keys in the JSON
  // does not matter.
  for (GameKind kind : {GameKind::Ordinary, GameKind::Big, GameKind::Reg, GameKind::Jac})
    s.games_by_kind[static_cast<int>(kind)] = kinds[GameKindName(kind)].Integer();
  s.medals_bet = json["medals_bet"].Integer();
  s.medals_paid = json["medals_paid"].Integer();
  s.big_count = json["big"]["count"].Integer();
  s.reg_count = json["reg"]["count"].Integer();
  s.jac_wins = json["jac"]["wins"].Integer();
  s.lottery_games = json["lottery"]["games"].Integer();
  for (int i = 0; i < kRoleCount; ++i)
    s.roles_drawn[i] = json["lottery"]["roles"][RoleName(static_cast<Role>(i))]["drawn"].Integer();
  for (RunEnd end : {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit})
    s.ends[static_cast<int>(end)] = json["ends"][RunEndName(end)].Integer();
  if (!json["cut_run"].IsNull()) s.cut_run = RunFiguresOf(json["cut_run"]);
  // Merging needs these raw sums, of squares and products too: they can be added across shards, as
  // averages and deviations cannot.
  const JsonValue& sums = json["sums"];
  s.payout_sample = SampleOf(sums["payout"]);
  s.big_sample = SampleOf(sums["big"]);
  s.reg_sample = SampleOf(sums["reg"]);
  s.jac_ins = sums["jac_ins"].Integer();
  s.virtual_ms = static_cast<uint64_t>(sums["machine_ms"].Integer());
  s.medals_at_end = HistogramOf(sums["medals_at_end"]);
  s.run_lengths = HistogramOf(sums["run_lengths"]);
  s.bonus_intervals = HistogramOf(sums["bonus_intervals"]);
  s.first_bonus = HistogramOf(sums["first_bonus"]);

  summary.wall_seconds = std::stod(json["wall_seconds"].text);
  summary.cpu_seconds = std::stod(json["cpu_seconds"].text);
  summary.threads = static_cast<int>(json["threads"].Integer());
  return summary;
}

Summary MergeSummaries(const std::vector<Summary>& shards) {
  if (shards.empty()) throw std::runtime_error("merge needs at least one summary");
  Summary merged;
  // Starts from zero because the loop adds the threads of each shard.
  merged.threads = 0;
  std::set<long long> seen;
  long long count = 0;
  for (const Summary& shard : shards) {
    if (!shard.settings) throw std::runtime_error("a summary without its settings cannot be merged");
    // A copy, so that the label can be cleared below without touching the caller's summary.
    SettingsEcho e = *shard.settings;
    // A summary without a label counts as shard 1 of 1: it merges alone, and a second one is
    // refused as a duplicate.
    long long k = 1, n = 1;
    if (!e.shard.empty() && std::sscanf(e.shard.c_str(), "%lld/%lld", &k, &n) != 2)
      throw std::runtime_error("a summary with a malformed shard \"" + e.shard + "\"");
    // A count of 0 means that no shard has been read yet, so the first one sets the N the others
    // must match.
    if (count != 0 && n != count) throw std::runtime_error("the summaries come from different numbers of shards");
    count = n;
    if (!seen.insert(k).second) throw std::runtime_error("shard " + e.shard + " is given twice");
    // The label is the one setting in which shards of a run differ; clearing it lets the
    // comparison cover the rest, and leaves the merged summary without a label.
    e.shard.clear();
    if (merged.settings && !(*merged.settings == e))
      throw std::runtime_error("the summaries come from different settings (seed, games, runs, speed, skip, player "
                               "or script)");
    merged.settings = e;
    merged.stats.Merge(shard.stats, 0);
    // The shards ran side by side: the time is that of the slowest, the processor time adds up.
    merged.wall_seconds = std::max(merged.wall_seconds, shard.wall_seconds);
    merged.cpu_seconds += shard.cpu_seconds;
    merged.threads += shard.threads;
  }
  // Duplicates were refused above, so the size of the set is the number of shards given: 1/3 and
  // 3/3 alone make 2 against 3.
  if (static_cast<long long>(seen.size()) != count)
    throw std::runtime_error("only " + std::to_string(seen.size()) + " of " + std::to_string(count) +
                             " shards were given");
  return merged;
}

}  // namespace sim
