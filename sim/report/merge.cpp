/*
 * Reads the JSON of simulation summaries back into figures and adds up the shards of one
 * simulation. Values are looked up by dotted path and held to a type and mostly a range; then a
 * checksum worked out from the filled structure is compared with the one in the text. A table of
 * players goes through the same summary reader once per player, followed by its paired sums.
 * SummaryMerger takes summaries one at a time: the first sets what the later ones must agree with,
 * and Result settles which shards are absent. ComparisonMerger keeps one such merger for each
 * player.
 */
#include "sim/report/merge.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "command_line/whole_number.h"
#include "sim/figures/checked_sum.h"
#include "sim/report/json_reader.h"
#include "machine/value_names.h"

namespace sim {
namespace {

// Longer than any simulation (about 31,700 years): a larger time in a summary is forged.
constexpr double kMostSeconds = 1e12;

// Never returns, so callers may use a value right after the check that guards it, and RunEndOf may
// end in it. Outer readers put their own place in front of the message, such as "players[1]: ".
[[noreturn]] void Fault(const std::string& path, const std::string& why) {
  throw std::runtime_error(path + ": " + why);
}

// The member of `root` at a dotted path ("sums.payout.n"), so that a message can name it whole.
const JsonValue& At(const JsonValue& root, const std::string& path) {
  const JsonValue* value = &root;
  // For "sums.payout.n" the keys start at 0, 5 and 12; the last key has no dot after it, so start
  // becomes 14, past the size of 13, and the loop ends. A key that holds a dot itself cannot be
  // reached this way.
  for (size_t start = 0; start <= path.size();) {
    size_t dot = path.find('.', start);
    if (dot == std::string::npos) dot = path.size();
    const std::string_view key = std::string_view(path).substr(start, dot - start);
    const auto member =
        std::find_if(value->members.begin(), value->members.end(), [&](const auto& m) { return m.first == key; });
    // A parent that is no object is reported as missing too. The message carries the whole path,
    // not just the key that failed.
    if (value->kind != JsonValue::Kind::Object || member == value->members.end()) Fault(path, "missing");
    value = &member->second;
    start = dot + 1;
  }
  return *value;
}

// Needs no check of the kind: the parser gives members to objects only, so for other values the
// answer is false.
bool HasMember(const JsonValue& object, std::string_view key) {
  return std::any_of(object.members.begin(), object.members.end(), [&](const auto& m) { return m.first == key; });
}

// Works on the number's kept text rather than on a double, so that large counts lose no digits.
// Both bounds are inclusive.
long long WholeNumber(const JsonValue& value, const std::string& path, long long least, long long most) {
  const std::optional<long long> v =
      value.kind == JsonValue::Kind::Number ? command_line::WholeNumberIn(value.text, least, most) : std::nullopt;
  if (!v)
    Fault(path, "expected a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", found '" +
                    (value.kind == JsonValue::Kind::Number ? value.text : "not a number") + "'");
  return *v;
}

long long Count(const JsonValue& root, const std::string& path, long long most = kMostCount) {
  return WholeNumber(At(root, path), path, 0, most);
}

// The key must be there even when there is no value: null gives nullopt, while an absent key is a
// fault.
std::optional<long long> OptionalCount(const JsonValue& root, const std::string& path, long long least,
                                       long long most) {
  const JsonValue& value = At(root, path);
  if (value.IsNull()) return std::nullopt;
  return WholeNumber(value, path, least, most);
}

// For sums that may be wider than 64 bits, so there is no upper limit here. The text is parsed
// before the kind is looked at, but a string such as "12" is still refused by the kind.
WideInt Wide(const JsonValue& root, const std::string& path) {
  const JsonValue& value = At(root, path);
  const std::optional<WideInt> v = ParseWideInt(value.text);
  if (value.kind != JsonValue::Kind::Number || !v || *v < 0)
    Fault(path, "expected a whole number from 0 up, found '" + value.text + "'");
  return *v;
}

double Seconds(const JsonValue& root, const std::string& path) {
  const JsonValue& value = At(root, path);
  // strtod reports overflow only by setting errno and never clears it, so an older error would
  // otherwise be taken for one of this number.
  errno = 0;
  char* end = nullptr;
  const double v = value.kind == JsonValue::Kind::Number ? std::strtod(value.text.c_str(), &end) : -1;
  // The kind must be tested first: for anything but a number strtod was not called and end is
  // still null. The test of *end refuses text left over after the number.
  if (value.kind != JsonValue::Kind::Number || *end != '\0' || errno != 0 || !std::isfinite(v) || v < 0 ||
      v > kMostSeconds)
    Fault(path, "expected a number of seconds from 0 to 1e12, found '" + value.text + "'");
  return v;
}

const std::string& Text(const JsonValue& root, const std::string& path) {
  const JsonValue& value = At(root, path);
  if (value.kind != JsonValue::Kind::String) Fault(path, "expected a string");
  return value.text;
}

// Null and an empty string come back alike, so an empty result means "not given" to the callers.
std::string OptionalText(const JsonValue& root, const std::string& path) {
  return At(root, path).IsNull() ? "" : Text(root, path);
}

// Only n is held to the range of a count; the sums of squares and products outgrow 64 bits long
// before n does, so they are read as WideInt.
RatioSample SampleOf(const JsonValue& root, const std::string& path) {
  RatioSample s;
  s.n = Count(root, path + ".n");
  s.sum_x = Wide(root, path + ".x");
  s.sum_y = Wide(root, path + ".y");
  s.sum_xx = Wide(root, path + ".xx");
  s.sum_yy = Wide(root, path + ".yy");
  s.sum_xy = Wide(root, path + ".xy");
  return s;
}

Histogram HistogramOf(const JsonValue& root, const std::string& path) {
  const JsonValue& list = At(root, path);
  if (list.kind != JsonValue::Kind::Array) Fault(path, "expected a list of [value, count]");
  Histogram h;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const std::string entry = path + "[" + std::to_string(i) + "]";
    const JsonValue& pair = list.items[i];
    if (pair.kind != JsonValue::Kind::Array || pair.items.size() != 2) Fault(entry, "expected [value, count]");
    // A value listed twice is added up, not replaced: [5, 2] and [5, 3] give 5 a count of 5. Both
    // numbers are reported under the same entry, such as "sums.run_lengths[3]".
    AddChecked(h[WholeNumber(pair.items[0], entry, 0, kMostCount)], WholeNumber(pair.items[1], entry, 0, kMostCount));
  }
  return h;
}

// Looks the name up by asking RunEndName for each end, so the spelling is kept in one place. A new
// RunEnd has to be added to this list and to kEnds, or its summaries cannot be read.
RunEnd RunEndOf(const std::string& name, const std::string& path) {
  for (RunEnd end : {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit})
    if (RunEndName(end) == name) return end;
  Fault(path, "unknown end of run \"" + name + "\"");
}

RunFigures RunFiguresOf(const JsonValue& root, const std::string& path) {
  // Keeps the credit figures well inside an int, so that the casts below cannot change them.
  constexpr long long kMostCredits = 1'000'000;
  RunFigures f;
  f.run = Count(root, path + ".run");
  // The limit is the largest uint32_t, so the cast keeps each seed that passes.
  f.seed = static_cast<uint32_t>(Count(root, path + ".seed", 0xFFFFFFFFLL));
  f.games = Count(root, path + ".games");
  f.total_games = Count(root, path + ".total_games");
  f.big = Count(root, path + ".big");
  f.reg = Count(root, path + ".reg");
  f.bet = Count(root, path + ".bet");
  f.paid = Count(root, path + ".paid");
  f.peak_credits = static_cast<int>(Count(root, path + ".peak_credits", kMostCredits));
  f.lowest_credits = static_cast<int>(Count(root, path + ".lowest_credits", kMostCredits));
  f.credits_at_end = static_cast<int>(Count(root, path + ".credits_at_end", kMostCredits));
  f.end = RunEndOf(Text(root, path + ".end"), path + ".end");
  return f;
}

constexpr RunEnd kEnds[] = {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit};

// The first setting in which two summaries differ, by its key; empty when they agree. The
// script is compared by its content, whatever its file was called.
std::string DifferingSetting(const SettingsEcho& a, const SettingsEcho& b) {
  // The build, the shard label, the script's file name and the kept replay are left out on purpose
  // of this comparison: shards differ in their labels by nature, and SummaryMerger::Add compares
  // the build itself with its own message.
  if (a.version != b.version) return "version";
  if (a.seed != b.seed) return "settings.seed";
  if (a.games != b.games) return "settings.games";
  if (a.runs != b.runs) return "settings.runs";
  if (a.machine.speed != b.machine.speed) return "settings.speed";
  if (a.machine.skip != b.machine.skip) return "settings.skip";
  if (a.player != b.player) return "settings.player";
  if (a.script_sha256 != b.script_sha256) return "settings.script_sha256";
  if (a.medal_price != b.medal_price) return "settings.medal_price";
  return "";
}

std::string RunSpan(long long first, long long last) {
  return first == last ? "run " + std::to_string(first)
                       : "runs " + std::to_string(first) + " to " + std::to_string(last);
}

// Fills the whole summary first and compares the checksum afterwards, because the checksum is
// worked out from the structure and not from the JSON text. The last checks, on threads and
// shards, come after it.
Summary SummaryOf(const JsonValue& json) {
  if (json.kind != JsonValue::Kind::Object) throw std::runtime_error("not a JSON object");
  Summary summary;
  Statistics& s = summary.stats;
  SettingsEcho e;
  e.version = Text(json, "version");
  e.build = Text(json, "build");
  e.seed = static_cast<uint32_t>(Count(json, "settings.seed", 0xFFFFFFFFLL));
  e.games = OptionalCount(json, "settings.games", 1, kMostCount);
  e.runs = OptionalCount(json, "settings.runs", 1, kMostCount);
  e.machine.speed = static_cast<int>(Count(json, "settings.speed", ::settings::kMaxSpeed));
  e.machine.skip = static_cast<int>(Count(json, "settings.skip", ::settings::kMaxSkip));
  e.player = Text(json, "settings.player");
  e.script = OptionalText(json, "settings.script");
  e.script_sha256 = OptionalText(json, "settings.script_sha256");
  e.shard = OptionalText(json, "settings.shard");
  e.medal_price = Count(json, "settings.medal_price", 1'000'000);
  // Unlike the other settings, this key may be absent altogether. A null encoding means that no
  // script text was kept, and then script_text is not asked for.
  if (HasMember(At(json, "settings"), "replay")) {
    KeptScript& kept = e.replay.emplace();
    kept.encoding = OptionalText(json, "settings.replay.script_encoding");
    if (!kept.encoding.empty()) kept.text = Text(json, "settings.replay.script_text");
  }
  // Has to come before the checksum, which is given the summary and not e. Later changes to e
  // would not reach the summary.
  summary.settings = e;

  s.games = Count(json, "games");
  s.runs = Count(json, "runs");
  s.total_games = Count(json, "total_games");
  // The enum value is the index and GameKindName the JSON key, so the order of the keys in the
  // text does not matter.
  for (GameKind kind : {GameKind::Ordinary, GameKind::Big, GameKind::Reg, GameKind::Jac})
    s.games_by_kind[static_cast<int>(kind)] = Count(json, "games_by_kind." + std::string(GameKindName(kind)));
  s.medals_bet = Count(json, "medals_bet");
  s.medals_paid = Count(json, "medals_paid");
  s.big_count = Count(json, "big.count");
  s.reg_count = Count(json, "reg.count");
  s.jac_wins = Count(json, "jac.wins");
  SkillFigures& k = s.skill;
  for (int i = 0; i < kSmallRoleCount; ++i) {
    const std::string role = "skill.lined_up." + std::string(SmallRoleName(static_cast<SmallRole>(i)));
    k.drawn[i] = Count(json, role + ".drawn");
    // The count just read is the upper limit, so drawn must be read first: with 40 drawn, a
    // lined_up of 41 is refused.
    k.lined_up[i] = Count(json, role + ".lined_up", k.drawn[i]);
  }
  k.big_lined_up = Count(json, "skill.big_delay.bonuses");
  k.big_delay_games = Count(json, "skill.big_delay.games");
  k.reg_lined_up = Count(json, "skill.reg_delay.bonuses");
  k.reg_delay_games = Count(json, "skill.reg_delay.games");
  k.jac_wins_drawn = Count(json, "skill.jac_hits.drawn");
  k.replays = Count(json, "skill.replays");
  s.lottery_games = Count(json, "lottery.games");
  for (int i = 0; i < kRoleCount; ++i)
    s.roles_drawn[i] = Count(json, "lottery.roles." + std::string(RoleName(static_cast<Role>(i))) + ".drawn");
  for (RunEnd end : kEnds) s.ends[static_cast<int>(end)] = Count(json, "ends." + std::string(RunEndName(end)));
  s.refused_presses = Count(json, "refused_presses");
  // Null says that no run was cut, and cut_run stays empty; the key itself must be there.
  if (!At(json, "cut_run").IsNull()) s.cut_run = RunFiguresOf(json, "cut_run");
  s.payout_sample = SampleOf(json, "sums.payout");
  s.big_sample = SampleOf(json, "sums.big");
  s.reg_sample = SampleOf(json, "sums.reg");
  s.jac_ins = Count(json, "sums.jac_ins");
  s.virtual_ms = static_cast<uint64_t>(Count(json, "sums.machine_ms"));
  s.medals_at_end = HistogramOf(json, "sums.medals_at_end");
  s.run_lengths = HistogramOf(json, "sums.run_lengths");
  s.bonus_intervals = HistogramOf(json, "sums.bonus_intervals");
  s.first_bonus = HistogramOf(json, "sums.first_bonus");
  for (int i = 0; i < kTypeTestWindowCount; ++i) {
    const std::string path = "type_test_windows." + std::to_string(kTypeTestWindows[i].games);
    WindowFigures& w = s.windows[i];
    w.windows = Count(json, path + ".windows");
    // over and under are each held to the number of windows, which is therefore read before them.
    w.over = Count(json, path + ".over", w.windows);
    w.under = Count(json, path + ".under", w.windows);
    w.rates = HistogramOf(json, "sums.window_rates." + std::to_string(kTypeTestWindows[i].games));
    // Each window has one rate, so the counts of the rates must add up to the windows: 3 windows
    // with rates counted 2 and 2 are refused.
    if (HistogramCount(w.rates) != w.windows) Fault(path + ".windows", "does not agree with its rates");
  }
  s.longest_droughts = HistogramOf(json, "sums.longest_droughts");
  // The run numbers must be null exactly when there are no runs. Either one without the other is a
  // fault, so first_run and last_run are read only when they exist.
  if (At(json, "run_numbers").IsNull() != (s.runs == 0)) Fault("run_numbers", "does not agree with runs");
  if (s.runs > 0) {
    s.first_run = WholeNumber(At(json, "run_numbers.first"), "run_numbers.first", 1, kMostCount);
    // first_run is the lower limit, so the span cannot run backwards; one run has the same number
    // twice.
    s.last_run = WholeNumber(At(json, "run_numbers.last"), "run_numbers.last", s.first_run, kMostCount);
  }
  const auto missing =
      std::find_if(json.members.begin(), json.members.end(), [](const auto& m) { return m.first == "missing_shards"; });
  // A merge drops the shard label, so a partial one would pass for the whole sequence if it were
  // merged again.
  if (missing != json.members.end()) Fault("missing_shards", "a partial merge is not merged again");

  // Read before the times, since only a summary that stands for more than one shard may have a
  // null wall_seconds.
  summary.shards = WholeNumber(At(json, "shards"), "shards", 1, kMostShards);
  // A merge of shards has no time of its own, only the processor time of its shards.
  if (summary.shards == 1 || !At(json, "wall_seconds").IsNull()) summary.wall_seconds = Seconds(json, "wall_seconds");
  summary.cpu_seconds = Seconds(json, "cpu_seconds");
  // 0 is let through here and refused further down for a single simulation, once the checksum has
  // been compared.
  summary.threads = static_cast<int>(WholeNumber(At(json, "threads"), "threads", 0, 1'000'000'000));
  const std::string& checksum = Text(json, "checksum");
  // Each field that goes into the checksum must be set above this line; one read later would still
  // have its default value here and make a good summary fail. The second comparison only picks the
  // clearer message: both cases are refused.
  if (checksum != SummaryChecksum(summary)) {
    if (checksum == FiguresChecksum(summary))
      Fault("checksum", "covers only the figures before the timing, as older builds wrote it: the timing could be "
                        "anything; play the simulation again with this build");
    Fault("checksum", "does not match what the summary holds (was it edited?)");
  }
  // A single simulation's summary (a shard's too) stands for one, and played on a thread or more.
  if (summary.shards == 1 && summary.threads < 1) Fault("threads", "a simulation plays on one thread or more");
  // A label K/N names one shard, so it cannot go with a count of several.
  if (!e.shard.empty() && summary.shards != 1) Fault("shards", "a shard's summary stands for itself alone");
  return summary;
}

// The sums of one pair of players, at `path` for the messages.
PairedSums PairedSumsOf(const JsonValue& pair, const std::string& path) {
  // The readers name a key within the pair, such as "runs: missing"; the place of the pair is put
  // in front, giving "paired.sums[0].runs: missing".
  try {
    PairedSums sums;
    sums.runs = Count(pair, "runs");
    sums.x_x = Wide(pair, "bet_bet");
    sums.x_y = Wide(pair, "bet_paid");
    sums.y_x = Wide(pair, "paid_bet");
    sums.y_y = Wide(pair, "paid_paid");
    return sums;
  } catch (const std::exception& error) {
    throw std::runtime_error(path + "." + error.what());
  }
}

PlayerComparison ComparisonOf(const JsonValue& json) {
  const JsonValue& list = At(json, "players");
  if (list.kind != JsonValue::Kind::Array || list.items.empty()) Fault("players", "expected a list of summaries");
  PlayerComparison comparison;
  std::vector<std::string> names;
  for (size_t i = 0; i < list.items.size(); ++i) {
    try {
      // The same reader as for a single summary, so each player's checksum and limits are tested
      // as well.
      comparison.players.push_back(SummaryOf(list.items[i]));
    } catch (const std::exception& error) {
      throw std::runtime_error("players[" + std::to_string(i) + "]: " + error.what());
    }
    names.push_back(comparison.players.back().settings->player);
    // The new name is already in the list, so a count of 1 is itself and 2 is a repeat. The names
    // must differ because the paired sums refer to players by name.
    if (std::count(names.begin(), names.end(), names.back()) > 1)
      Fault("players[" + std::to_string(i) + "]", "player " + names.back() + " is there twice");
  }
  const JsonValue& sums = At(json, "paired.sums");
  if (sums.kind != JsonValue::Kind::Array) Fault("paired.sums", "expected a list");
  for (size_t k = 0; k < sums.items.size(); ++k) {
    const std::string path = "paired.sums[" + std::to_string(k) + "]";
    const JsonValue& pair = sums.items[k];
    if (pair.kind != JsonValue::Kind::Object) Fault(path, "expected the sums of two players");
    const JsonValue& two = At(pair, "players");
    if (two.kind != JsonValue::Kind::Array || two.items.size() != 2 || two.items[0].kind != JsonValue::Kind::String ||
        two.items[1].kind != JsonValue::Kind::String)
      Fault(path + ".players", "expected two names of players");
    const auto first = std::find(names.begin(), names.end(), two.items[0].text);
    const auto second = std::find(names.begin(), names.end(), two.items[1].text);
    // The first must stand before the second in the table. This refuses a player paired with
    // itself and a pair written the other way round, so each pair has just one possible key in
    // comparison.pairs.
    if (first == names.end() || second == names.end() || first >= second)
      Fault(path + ".players", "expected two players of the table, in its order");
    const std::pair<size_t, size_t> places{first - names.begin(), second - names.begin()};
    if (comparison.pairs.contains(places)) Fault(path + ".players", "the pair is there twice");
    const PairedSums paired = PairedSumsOf(pair, path);
    // Paired runs are runs each of the two played.
    if (paired.runs > std::min(comparison.players[places.first].stats.payout_sample.n,
                               comparison.players[places.second].stats.payout_sample.n))
      Fault(path + ".runs", "more than the runs of the two players");
    comparison.pairs[places] = paired;
  }
  // The keys are distinct and in table order, so counting them is enough to know that no pair is
  // absent: 4 players need 4 * 3 / 2 = 6, and a single player needs none.
  if (comparison.pairs.size() != names.size() * (names.size() - 1) / 2)
    Fault("paired.sums", "expected the sums of every two players");
  const std::string& versus = Text(json, "paired.versus");
  // Tested before the checksum, which takes the name as well, so that an unknown player gets its
  // own message.
  if (!ReferencePlayer(comparison, versus)) Fault("paired.versus", "names no player of the table");
  if (Text(json, "paired.checksum") != PairedChecksum(comparison, versus))
    Fault("paired.checksum", "does not match what the paired sums hold (were they edited?)");
  return comparison;
}

}  // namespace

// A table is told from a summary by its "players" key and refused here by name; otherwise the
// reader would stop at the first key that a table lacks.
Summary ReadSummaryJson(const std::string& text) {
  const JsonValue json = ParseJson(text);
  if (json.kind == JsonValue::Kind::Object && HasMember(json, "players"))
    throw std::runtime_error("the table of --player all, not the summary of one simulation");
  return SummaryOf(json);
}

// The kind is tested here so that a list or a plain value is called "not a JSON object" instead of
// lacking "players".
PlayerComparison ReadComparisonJson(const std::string& text) {
  const JsonValue json = ParseJson(text);
  if (json.kind != JsonValue::Kind::Object) throw std::runtime_error("not a JSON object");
  return ComparisonOf(json);
}

// Picks the reader by the "players" key. Text that is no object goes to SummaryOf, which refuses
// it.
std::variant<Summary, PlayerComparison> ReadMergeableJson(const std::string& text) {
  const JsonValue json = ParseJson(text);
  if (json.kind == JsonValue::Kind::Object && HasMember(json, "players")) return ComparisonOf(json);
  return SummaryOf(json);
}

// The checks stand before the first change to merged_, so a summary that one of them refuses
// leaves the merger as it was. Whatever is thrown gets the source in front, so the user can see
// which summary was at fault.
void SummaryMerger::Add(const Summary& summary, const std::string& source) {
  try {
    if (!summary.settings) throw std::runtime_error("a summary without its settings cannot be merged");
    const SettingsEcho& e = *summary.settings;
    // A summary without a label takes the default Shard{}, so the checks of index and count below
    // serve both cases. A label that cannot be parsed gives nullopt.
    const std::optional<Shard> shard = e.shard.empty() ? Shard{} : ParseShard(e.shard);
    if (!shard) Fault("settings.shard", "\"" + e.shard + "\" is not K/N with 1 <= K <= N");
    const std::string label = e.shard.empty() ? "the whole sequence (no --shard)" : "shard " + e.shard;

    if (merged_) {
      const SettingsEcho& first = *merged_->settings;
      if (e.build != first.build)
        throw std::runtime_error("made by build " + e.build + ", but " + first_source_ + " by build " + first.build +
                                 ": the summaries of different builds are not merged");
      const std::string differing = DifferingSetting(e, first);
      if (!differing.empty())
        Fault(differing, "differs from " + first_source_ + "'s: the summaries come from different simulations");
      // K/N names other runs for another N, so shard 1/2 and shard 2/3 cannot be parts of one
      // division.
      if (shard->count != shard_count_)
        Fault("settings.shard", "\"" + e.shard + "\" is of " + std::to_string(shard->count) + " shards, but " +
                                    first_source_ + " is of " + std::to_string(shard_count_));
    }
    // The same index twice would count its runs twice. With the shard counts already equal, the
    // index alone tells the shards apart.
    const auto given = sources_.find(shard->index);
    if (given != sources_.end()) throw std::runtime_error(label + " is given twice (also " + given->second + ")");

    // The runs the summary holds must be those its label names.
    const Statistics& s = summary.stats;
    // Only a simulation set by its number of runs, with no number of games, is tested against the
    // settings here.
    if (e.runs && !e.games) {
      const long long runs = ShardRunCount(*shard, *e.runs);
      // Shard K starts with run K, so its first run must have the shard's own index. A shard
      // without runs has no run numbers, and only the count is compared.
      if (s.runs != runs || (runs > 0 && (s.first_run != shard->index || s.last_run != ShardLastRun(*shard, *e.runs))))
        throw std::runtime_error("holds " + std::to_string(s.runs) + " runs (" + RunSpan(s.first_run, s.last_run) +
                                 "), not the " + std::to_string(runs) + " of " + label + " of " +
                                 std::to_string(*e.runs));
    }

    if (!merged_) {
      // The first summary is copied whole, settings included, and the later ones are added to it.
      // Its label is cleared because the result stands for the sequence and not for that one
      // shard.
      merged_ = summary;
      merged_->settings->shard.clear();
      merged_->threads = summary.threads;
      first_source_ = source;
      // Fixes the N that later summaries must share and that Result counts up to.
      shard_count_ = shard->count;
    } else {
      merged_->stats.Merge(s, 0);
      // The shards may have run side by side or one after another: no one measured the time of
      // the whole; the processor time adds up.
      merged_->wall_seconds = 0;
      merged_->cpu_seconds += summary.cpu_seconds;
      // Threads are added up like the processor time, so a merge of two shards played on 4 threads
      // each says 8.
      AddChecked(merged_->threads, summary.threads);
      AddChecked(merged_->shards, summary.shards);
    }
    // Noted only once the figures are in, so that a summary that failed on the way is not listed
    // as present.
    sources_[shard->index] = source;
  } catch (const std::exception& error) {
    throw std::runtime_error(source + ": " + error.what());
  }
}

// Works on a copy, so more summaries can be added afterwards and Result called again.
Summary SummaryMerger::Result(bool partial) const {
  if (!merged_) throw std::runtime_error("no summary to merge");
  Summary result = *merged_;
  // Goes through 1 to N, so both lists come out in order: with shards 1 and 3 of 3 given, those
  // two are present and 2 is missing.
  for (long long k = 1; k <= shard_count_; ++k)
    (sources_.contains(k) ? result.present_shards : result.missing_shards).push_back(ShardLabel({k, shard_count_}));
  // The present shards are listed only beside missing ones; a complete merge carries neither list.
  if (result.missing_shards.empty()) result.present_shards.clear();
  if (!result.missing_shards.empty() && !partial)
    throw std::runtime_error(std::to_string(result.missing_shards.size()) + " of " + std::to_string(shard_count_) +
                             " shards missing: " + NamedShards(result.missing_shards, ", ") +
                             " (--partial merges what is there)");
  return result;
}

// The names must agree in order as well as in content, because the paired sums are kept by places
// in the table and the same places must mean the same players in each table.
void ComparisonMerger::Add(const PlayerComparison& comparison, const std::string& source) {
  std::vector<std::string> names;
  // A summary without settings gets an empty name here; SummaryMerger::Add refuses it below.
  for (const Summary& player : comparison.players) names.push_back(player.settings ? player.settings->player : "");
  // The first table sets the names and gives each player a merger of its own.
  if (players_.empty()) {
    names_ = names;
    players_.resize(names.size());
  } else if (names != names_) {
    throw std::runtime_error(source + ": compares other players than the tables before it");
  }
  for (size_t i = 0; i < names.size(); ++i)
    players_[i].Add(comparison.players[i], source + " (player " + names[i] + ")");
  // Comes after the players, so a table with a refused summary does not reach the paired sums. A
  // pair not seen before starts from an empty PairedSums.
  for (const auto& [places, sums] : comparison.pairs) pairs_[places].Merge(sums);
}

// Each player's merger does its own test for missing shards, so without partial the first
// incomplete player throws. The players come out in table order, which the places in pairs refer
// to.
PlayerComparison ComparisonMerger::Result(bool partial) const {
  if (players_.empty()) throw std::runtime_error("no table to merge");
  PlayerComparison result;
  for (const SummaryMerger& player : players_) result.players.push_back(player.Result(partial));
  result.pairs = pairs_;
  return result;
}

// The sources are numbered from 1 for the messages, as in "summary 2: ...". An empty list ends in
// Result's "no summary to merge".
Summary MergeSummaries(const std::vector<Summary>& shards) {
  SummaryMerger merger;
  for (size_t i = 0; i < shards.size(); ++i) merger.Add(shards[i], "summary " + std::to_string(i + 1));
  return merger.Result();
}

}  // namespace sim
