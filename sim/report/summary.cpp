/*
 * Turns a Summary's statistics into the report people read and into a JSON object that programs
 * can read back. FormatSummaryText builds the first; the second grows in layers, JsonBeforeTiming
 * inside JsonBeforeChecksum inside FormatSummaryJson, and the two checksums are hashes of those
 * inner layers. Small helpers come in pairs, one ending in Text and one in Json, and differ mainly
 * in how they show a figure that has no value. The JSON also carries the sums and whole histograms
 * behind its figures, so its exact wording and order of members matter to whoever reads or hashes
 * it.
 */
#include "sim/report/summary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/figures/exact_beside.h"
#include "sim/figures/formatted.h"
#include "sim/report/sha256.h"
#include "sim/play/shard.h"
#include "sim/report/terminal_text.h"
#include "machine/value_names.h"

namespace sim {
namespace {

// A denominator of zero gives 0, so an empty sample prints as a number; a NaN or an infinity would
// not be valid JSON.
double Ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0; }

// "1 in x", or null when nothing happened.
std::string OddsJson(long long count, long long games) {
  // 40 bonuses in 10000 games give 250.00. The test on count also guards the division.
  return count > 0 ? Format("%.2f", static_cast<double>(games) / count) : "null";
}

// Where the JSON has null, the text still tells how many games went by without one, as in "none in
// 5000".
std::string OddsText(long long count, long long games) {
  return count > 0 ? Format("1 in %.1f", static_cast<double>(games) / count) : Format("none in %lld", games);
}

}  // namespace

// A missing share shows as "-", which keeps "never drawn" apart from "drawn but never lined up",
// 0.0%.
std::string PercentText(const std::optional<double>& share) {
  return share ? Format("%.1f%%", 100 * *share) : std::string("-");
}

std::string MeanText(const std::optional<double>& mean) { return mean ? Format("%.2f", *mean) : std::string("-"); }

// Each replay adds 3 medals to both sides, which pulls the rate towards 1. With 300 bet, 240 paid
// and 10 replays, the plain rate 0.8000 becomes 270 / 330 = 0.8182.
double PayoutRateReplaysAsBets(const Statistics& s) {
  const long long replays = 3 * s.skill.replays;
  return Ratio(static_cast<double>(s.medals_paid) + replays, static_cast<double>(s.medals_bet) + replays);
}

namespace {

// The runs are seeded one after the other from the --seed: run k with seed + k - 1.
uint32_t RunSeed(const Summary& summary, long long run) {
  // Needs summary.settings to be present, which callers check first. With seed 5, run 3 gets seed
  // 7; the cast wraps sums beyond 32 bits back to the small seeds.
  return static_cast<uint32_t>(summary.settings->seed + (run - 1));
}

// first_bonus has one entry for each run that had a bonus, so the runs not counted there had none.
long long RunsWithoutBonus(const Statistics& s) { return s.runs - HistogramCount(s.first_bonus); }

// Writes the plain fraction, 0.875000 and not 87.5. SkillJson uses it for the mean delays as well,
// which are games and may exceed 1.
std::string RateJson(const std::optional<double>& share) { return share ? Format("%.6f", *share) : "null"; }

// jac_wins comes in separately because the skill figures hold only the JAC wins that were drawn;
// the share needs both counts.
std::string SkillText(const SkillFigures& k, long long jac_wins) {
  std::string text = "skill             what the player lined up of what the lottery drew\n  small roles     ";
  for (int i = 0; i < kSmallRoleCount; ++i) {
    const SmallRole role = static_cast<SmallRole>(i);
    text += Format("%s%s %s (%lld of %lld)", i ? ", " : "", SmallRoleName(role),
                   PercentText(k.LinedUpShare(role)).c_str(), k.LinedUp(role), k.Drawn(role));
  }
  text += "\n                  in ordinary games outside bonuses; the cherry counts when the left reel shows it\n";
  text += Format("  bonus delay     BIG %s, REG %s: ordinary games a bonus flag waited after the game that won it "
                 "(mean over %lld and %lld)\n",
                 MeanText(k.BigDelay()).c_str(), MeanText(k.RegDelay()).c_str(), k.big_lined_up, k.reg_lined_up);
  text += Format("  JAC wins        %s of the %lld JAC games that drew the JAC win\n",
                 PercentText(k.JacHitShare(jac_wins)).c_str(), k.jac_wins_drawn);
  return text;
}

// The counts are written beside each rate, so a reader can tell a rate over three draws from one
// over three thousand, and a rate with no draws is null.
std::string SkillJson(const SkillFigures& k, long long jac_wins) {
  std::string json = "{\"lined_up\":{";
  for (int i = 0; i < kSmallRoleCount; ++i) {
    const SmallRole role = static_cast<SmallRole>(i);
    json += Format("%s\"%s\":{\"drawn\":%lld,\"lined_up\":%lld,\"rate\":%s}", i ? "," : "", SmallRoleName(role),
                   k.Drawn(role), k.LinedUp(role), RateJson(k.LinedUpShare(role)).c_str());
  }
  json += Format("},\"big_delay\":{\"bonuses\":%lld,\"games\":%lld,\"mean\":%s}", k.big_lined_up, k.big_delay_games,
                 RateJson(k.BigDelay()).c_str());
  json += Format(",\"reg_delay\":{\"bonuses\":%lld,\"games\":%lld,\"mean\":%s}", k.reg_lined_up, k.reg_delay_games,
                 RateJson(k.RegDelay()).c_str());
  json += Format(",\"jac_hits\":{\"drawn\":%lld,\"won\":%lld,\"rate\":%s}", k.jac_wins_drawn, jac_wins,
                 RateJson(k.JacHitShare(jac_wins)).c_str());
  return json + Format(",\"replays\":%lld}", k.replays);
}

// The length of the valid UTF-8 sequence starting at text[at], or 0 when there is none.
size_t Utf8SequenceLength(const std::string& text, size_t at) {
  // `at` must be inside the text, since the lead byte is read without a test. The casts matter: a
  // plain char may be signed, and bytes from 0x80 up would then compare as negative.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out, as they could only start an overlong form of an ASCII character.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would be an overlong form of a shorter sequence; the
    // same goes for 0xF0 and 0x90 further down.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // Anything higher after 0xF4 would lie beyond U+10FFFF, the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A continuation byte with no lead before it, or a byte that UTF-8 never uses.
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid; testing this first keeps the
  // reads below in range.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

// A JSON string. Control characters, and bytes that are not UTF-8 (a file name may hold any),
// are written as \u00XX, which the summary reader turns back into the same byte.
std::string Quoted(const std::string& text) {
  std::string json = "\"";
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0 || static_cast<unsigned char>(c) < 0x20) {
      json += Format("\\u%04x", static_cast<unsigned char>(c));
      ++at;
      continue;
    }
    // Testing the first byte is enough, because the bytes of a longer sequence are all 0x80 or
    // above and cannot equal a quote or a backslash.
    if (c == '"' || c == '\\') json += '\\';
    json.append(text, at, length);
    at += length;
  }
  return json + "\"";
}

std::string QuotedList(const std::vector<std::string>& texts) {
  std::string json = "[";
  for (size_t i = 0; i < texts.size(); ++i) json += (i == 0 ? "" : ",") + Quoted(texts[i]);
  return json + "]";
}

std::string OptionalJson(const std::optional<long long>& value) { return value ? std::to_string(*value) : "null"; }

std::string StringOrNull(const std::string& text) { return text.empty() ? "null" : Quoted(text); }

// Games needed to halve an interval: four times as many, as the interval shrinks with the root.
long long GamesToHalve(long long games) {
  // The limit is compared before multiplying, since overflow of a signed integer is undefined;
  // counts too large to quadruple give the largest long long. 10000 games give 40000.
  return games > std::numeric_limits<long long>::max() / 4 ? std::numeric_limits<long long>::max() : 4 * games;
}

// The JAC series: one in each REG, and one each time a BIG's JAC IN is lined up.
long long JacSeries(const Statistics& s) {
  long long series;
  // The builtin reports overflow instead of wrapping, and such a sum is shown as the largest long
  // long.
  return __builtin_add_overflow(s.jac_ins, s.reg_count, &series) ? std::numeric_limits<long long>::max() : series;
}

// `format` is applied to each end separately, so it must take exactly one double.
std::string IntervalText(const Interval& i, const char* format) {
  if (!i.known) return "(needs at least 2 runs)";
  return std::string("(95%: ") + Format(format, i.low) + " to " + Format(format, i.high) + ")";
}

// Starts with a comma because it is appended inside the brackets after the odds, and is empty when
// there is no interval. An infinite upper end means the data do not rule out that the event never
// happens.
std::string OddsIntervalText(const Interval& i) {
  if (!i.known) return "";
  const std::string high = std::isinf(i.high) ? "never" : Format("1 in %.1f", i.high);
  return Format(", 95%%: 1 in %.1f to ", i.low) + high;
}

// JSON has no infinity, so an open upper end is a null "high" inside the object, while an unknown
// interval is null as a whole.
std::string IntervalJson(const Interval& i, const char* format = "%.6f") {
  if (!i.known) return "null";
  const std::string high = std::isinf(i.high) ? "null" : Format(format, i.high);
  return std::string("{\"low\":") + Format(format, i.low) + ",\"high\":" + high + "}";
}

// An empty histogram shows 0 for each quantile here, whereas QuantilesJson writes null and a count
// of 0.
std::string QuantilesText(const Histogram& h) {
  std::string text;
  for (double q : kQuantiles) {
    const std::optional<long long> v = Quantile(h, q);
    text += Format("%s%s %lld", text.empty() ? "" : ", ", QuantileName(q), v.value_or(0));
  }
  return text;
}

std::string QuantilesJson(const Histogram& h) {
  std::string json = Format("{\"count\":%lld", HistogramCount(h));
  for (double q : kQuantiles) json += Format(",\"%s\":%s", QuantileName(q), OptionalJson(Quantile(h, q)).c_str());
  return json + "}";
}

// Writes [value,count] pairs, so values 3, 3 and 7 give [[3,2],[7,1]]. A size above 1 means that
// something already follows the opening bracket, and so a comma is due.
std::string HistogramJson(const Histogram& h) {
  std::string json = "[";
  for (const auto& [value, count] : h) json += Format("%s[%lld,%lld]", json.size() > 1 ? "," : "", value, count);
  return json + "]";
}

// These are the sums RatioInterval and OddsInterval work from; a reader that restores them can
// compute the intervals anew, which the rounded ends alone would not allow.
std::string SampleJson(const RatioSample& s) {
  return Format("{\"n\":%lld", s.n) + ",\"x\":" + WideIntText(s.sum_x) + ",\"y\":" + WideIntText(s.sum_y) +
         ",\"xx\":" + WideIntText(s.sum_xx) + ",\"yy\":" + WideIntText(s.sum_yy) + ",\"xy\":" + WideIntText(s.sum_xy) +
         "}";
}

std::string RunFiguresText(const RunFigures& f) {
  return Format("run %lld: %lld games, %lld BIG, %lld REG, %d medals (peak %d, lowest %d)", f.run, f.games, f.big,
                f.reg, f.credits_at_end, f.peak_credits, f.lowest_credits);
}

// The name of the end reaches %s through data(), so it has to be null-terminated, as a string
// literal is.
std::string RunFiguresJson(const RunFigures& f) {
  return Format(
      "{\"run\":%lld,\"seed\":%u,\"games\":%lld,\"total_games\":%lld,\"big\":%lld,"
      "\"reg\":%lld,\"bet\":%lld,\"paid\":%lld,\"peak_credits\":%d,\"lowest_credits\":%d,\"credits_at_end\":%d,"
      "\"end\":\"%s\"}",
      f.run, f.seed, f.games, f.total_games, f.big, f.reg, f.bet, f.paid, f.peak_credits, f.lowest_credits,
      f.credits_at_end, RunEndName(f.end).data());
}

// The order matters to both writers: the text ends its line after Limit, which must stay last, and
// the JSON omits the comma before GameOver, which must stay first.
constexpr RunEnd kEnds[] = {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit};

// A run stopped by the game limit did not reach an end of its own, so it is not part of the sample
// for the thank-you chance: 101 runs with one cut off leave 100.
long long WholeRuns(const Statistics& s) { return s.runs - s.Ends(RunEnd::Limit); }

// A summary without settings is priced at 20 a medal.
long long MedalPrice(const Summary& summary) { return summary.settings ? summary.settings->medal_price : 20; }

// The quantiles of window rates kept in thousandths, as rates.
std::string RateQuantilesText(const Histogram& per_mille) {
  std::string text;
  for (double q : kQuantiles)
    text += Format("%s%s %.3f", text.empty() ? "" : ", ", QuantileName(q), Quantile(per_mille, q).value_or(0) / 1000.0);
  return text;
}

std::string RateQuantilesJson(const Histogram& per_mille) {
  std::string json = "{";
  for (double q : kQuantiles) {
    const std::optional<long long> v = Quantile(per_mille, q);
    // The temporary string lives until the end of the whole statement, so its c_str() is still
    // valid while the outer Format reads it. A stored 985 is written as 0.985.
    json += Format("%s\"%s\":%s", json.size() > 1 ? "," : "", QuantileName(q),
                   v ? Format("%.3f", *v / 1000.0).c_str() : "null");
  }
  return json + "}";
}

// 5 of 200 gives "5 (2.50%)"; with no whole to divide by, the bare count is shown.
std::string ShareText(long long part, long long whole) {
  return whole > 0 ? Format("%lld (%.2f%%)", part, 100.0 * part / whole) : Format("%lld", part);
}

std::string WindowsText(const Statistics& s) {
  std::string text =
      "type-test windows payout rate of whole windows of games played one after another from a run's start\n";
  for (int i = 0; i < kTypeTestWindowCount; ++i) {
    const TypeTestWindow& t = kTypeTestWindows[i];
    // s.windows runs parallel to kTypeTestWindows, so one index picks a window's limits and its
    // figures.
    const WindowFigures& w = s.windows[i];
    text += Format("  %-16s%lld windows", Format("%d games", t.games).c_str(), w.windows);
    if (w.windows > 0) text += ": " + RateQuantilesText(w.rates);
    text += Format("; %s paid %d%% or more", ShareText(w.over, w.windows).c_str(), t.upper_percent);
    // A lower limit of 0 stands for none: no rate can be below it, so the clause is dropped. The
    // JSON still writes both numbers.
    if (t.lower_percent > 0)
      text += Format(", %s less than %d%%", ShareText(w.under, w.windows).c_str(), t.lower_percent);
    text += "\n";
  }
  return text;
}

std::string WindowsJson(const Statistics& s) {
  std::string json = ",\"type_test_windows\":{";
  for (int i = 0; i < kTypeTestWindowCount; ++i) {
    const TypeTestWindow& t = kTypeTestWindows[i];
    const WindowFigures& w = s.windows[i];
    json += Format("%s\"%d\":{\"upper_percent\":%d,\"lower_percent\":%d,\"windows\":%lld,\"over\":%lld,\"under\":%lld,"
                   "\"rate\":",
                   i ? "," : "", t.games, t.upper_percent, t.lower_percent, w.windows, w.over, w.under) +
            RateQuantilesJson(w.rates) + "}";
  }
  return json + "}";
}

// The whole histograms of the rates, keyed by window length like the quantiles in WindowsJson;
// quantiles of separate summaries cannot be merged, counts of values can.
std::string WindowRatesJson(const Statistics& s) {
  std::string json = ",\"window_rates\":{";
  for (int i = 0; i < kTypeTestWindowCount; ++i)
    json += Format("%s\"%d\":", i ? "," : "", kTypeTestWindows[i].games) + HistogramJson(s.windows[i].rates);
  return json + "}";
}

std::optional<long long> LongestDrought(const Statistics& s) {
  // rbegin() on an empty map must not be dereferenced. Otherwise the map's order puts the largest
  // key, the longest drought, last.
  if (s.longest_droughts.empty()) return std::nullopt;
  return s.longest_droughts.rbegin()->first;
}

// The early return also covers the dereference of LongestDrought below, which has a value whenever
// the histogram is not empty.
std::string DroughtText(const Statistics& s) {
  if (s.longest_droughts.empty()) return "";
  return Format("drought           %lld ordinary games in a row without a bonus, the longest of all runs; each "
                "run's longest: ",
                *LongestDrought(s)) +
         QuantilesText(s.longest_droughts) + "\n";
}

std::string DroughtJson(const Statistics& s) {
  return ",\"drought\":{\"longest\":" + OptionalJson(LongestDrought(s)) +
         ",\"per_run\":" + QuantilesJson(s.longest_droughts) + "}";
}

// Medals paid less medals bet.
long long BalanceMedals(const Statistics& s) { return s.medals_paid - s.medals_bet; }

// Seen from the player's side, so a loss is negative: 1000 medals bet and 900 paid over 500 games
// at 20 a medal give -100 medals, -2000 in money and -4.00 a game. The balance is made a double
// before multiplying, which keeps a large product from overflowing an integer.
std::string BalanceText(const Statistics& s, long long price) {
  return Format("balance           %+lld medals; at %lld a medal %+.0f in money, %+.2f a game\n", BalanceMedals(s),
                price, static_cast<double>(BalanceMedals(s)) * price,
                Ratio(static_cast<double>(BalanceMedals(s)) * price, s.games));
}

std::string BalanceJson(const Statistics& s, long long price) {
  return Format(",\"balance\":{\"medals\":%lld,\"medal_price\":%lld,\"money\":%.0f}", BalanceMedals(s), price,
                static_cast<double>(BalanceMedals(s)) * price);
}

}  // namespace

// Distance from the expected count in standard deviations of a binomial count. For 10000 trials at
// 0.01, 100 are expected and sigma is the root of 99, about 9.95, so 120 observed gives +2.01.
// With no trials, or a chance of 0 or 1, sigma is 0 and so is the result.
double DeviationInSigmas(long long observed, long long trials, double chance) {
  const double expected = trials * chance;
  const double sigma = std::sqrt(trials * chance * (1 - chance));
  return sigma > 0 ? (observed - expected) / sigma : 0;
}

// Adding the two chances is right as long as one draw cannot give both roles.
double BonusChancePerGame() { return RoleChance(Role::Big) + RoleChance(Role::Reg); }

// The fewest games n for which 1 - (1 - chance)^n reaches q. With a chance of 0.01 and q = 0.5 the
// quotient is 68.97, so 69 games. log1p keeps precision for small chances, and the result is at
// least 1 because a bonus takes a game. Both chance and q must lie above 0 and below 1.
long long GeometricQuantile(double chance, double q) {
  return std::max(1LL, static_cast<long long>(std::ceil(std::log1p(-q) / std::log1p(-chance))));
}

std::string FormatSummaryText(const Summary& summary) {
  const Statistics& s = summary.stats;
  const long long ordinary = s.GamesOf(GameKind::Ordinary);
  const long long whole = WholeRuns(s);
  std::string text;
  if (summary.settings) {
    const SettingsEcho& e = *summary.settings;
    // The names come from the command line or from a summary's file: shown escaped.
    text += Format("settings          luminario-sim %s, seed %u, player %s, speed %d, skip %d, medal price %lld",
                   EscapedForTerminal(e.version).c_str(), e.seed, EscapedForTerminal(e.player).c_str(), e.machine.speed,
                   e.machine.skip, e.medal_price);
    if (!e.shard.empty()) text += ", shard " + EscapedForTerminal(e.shard);
    if (!e.build.empty()) text += ", build " + EscapedForTerminal(e.build);
    // Twelve digits are enough to recognise a script by eye; the JSON has the whole hash.
    if (!e.script.empty())
      text += ", script " + EscapedForTerminal(e.script) + " (sha256 " +
              EscapedForTerminal(e.script_sha256.substr(0, 12)) + "...)";
    text += "\n";
    // With shards absent, a first and last seed would suggest an unbroken range, so the rule for
    // each shard is spelled out instead. e.runs is tested because the line dereferences it.
    if (!summary.present_shards.empty() && e.runs && !summary.missing_shards.empty())
      text += Format("  run seeds       of shards %s only: shard K/N has runs K, K + N, K + 2N ... up to %lld, run k "
                     "seeded with %u + k - 1\n",
                     NamedShards(summary.present_shards, " ").c_str(), *e.runs, e.seed);
    else if (s.runs > 0)
      text += Format("  run seeds       %u to %u (run k is seeded with seed + k - 1)\n", RunSeed(summary, s.first_run),
                     RunSeed(summary, s.last_run));
  }
  if (!summary.missing_shards.empty()) {
    text += "partial           shards missing: " + NamedShards(summary.missing_shards, " ") + "\n";
  }
  text += Format("games             %lld in %lld run%s: every accepted lever, bonus and JAC games included\n", s.games,
                 s.runs, s.runs == 1 ? "" : "s");
  text += Format("  by kind         ordinary %lld, BIG %lld, REG %lld, JAC %lld (a REG is played as JAC games)\n",
                 ordinary, s.GamesOf(GameKind::Big), s.GamesOf(GameKind::Reg), s.GamesOf(GameKind::Jac));
  text += Format("  TotalGames      %lld (the machine's own count: ordinary games only)\n", s.total_games);
  // Computed once and used three times below: beside the payout rate, for the margin, and for the
  // comparison with the exact figure.
  const Interval payout = RatioInterval(s.payout_sample);
  text += Format("medals            bet %lld, paid %lld, payout rate %.4f ", s.medals_bet, s.medals_paid,
                 Ratio(s.medals_paid, s.medals_bet)) +
          IntervalText(payout, "%.4f") + "\n";
  text += Format("  defined as      medals paid / medals bet, a game started on a replay betting 0 and paying 0; "
                 "counting each replay as 3 bet and 3 paid: %.4f\n",
                 PayoutRateReplaysAsBets(s));
  // Half the interval's width, so 0.94 to 0.98 shows as +/- 0.0200. An unknown interval has no
  // width to show.
  if (payout.known)
    text += Format("  margin          +/- %.4f from %lld runs; about %lld games would halve it\n",
                   (payout.high - payout.low) / 2, s.payout_sample.n, GamesToHalve(s.games));
  if (summary.settings)
    if (const auto beside = ExactBesideOf(summary.settings->player, payout)) text += ExactBesideText(*beside);
  // The odds are per ordinary game, not per game of any kind, so the length of the bonuses
  // themselves does not dilute them.
  text += Format("BIG               %lld (%s ordinary games", s.big_count, OddsText(s.big_count, ordinary).c_str()) +
          OddsIntervalText(OddsInterval(s.big_sample)) + ")\n";
  text += Format("REG               %lld (%s ordinary games", s.reg_count, OddsText(s.reg_count, ordinary).c_str()) +
          OddsIntervalText(OddsInterval(s.reg_sample)) + ")\n";
  text += Format("JAC               %lld series, %lld games, %lld wins\n", JacSeries(s), s.GamesOf(GameKind::Jac),
                 s.jac_wins);
  text += SkillText(s.skill, s.jac_wins);
  text += Format("lottery           %lld ordinary games with no bonus flag held\n", s.lottery_games);
  text += "  role       drawn      rate        table       deviation\n";
  // Rates and deviations are taken over lottery_games, the games without a bonus flag held, and
  // not over all ordinary games: that is the sample the drawn counts belong to.
  for (int i = 0; i < kRoleCount; ++i) {
    const Role role = static_cast<Role>(i);
    const long long drawn = s.RolesDrawn(role);
    // "never" is padded to ten characters, the width of "1/" and its eight-wide number, so the
    // columns after it stay in line.
    const std::string rate =
        drawn > 0 ? Format("1/%-8.2f", static_cast<double>(s.lottery_games) / drawn) : std::string("never     ");
    text += Format("  %-8s %9lld   %s  1/%-8.2f  %+6.2f sigma\n", RoleName(role), drawn, rate.c_str(),
                   1 / RoleChance(role), DeviationInSigmas(drawn, s.lottery_games, RoleChance(role)));
  }
  text += "runs ended        ";
  for (RunEnd end : kEnds)
    text += Format("%s %lld%s", RunEndName(end).data(), s.Ends(end), end == RunEnd::Limit ? "\n" : ", ");
  text += Format("presses refused   %lld\n", s.refused_presses);
  // With no whole run there is no proportion to estimate and nothing in these histograms worth a
  // line, so the block is skipped.
  if (whole > 0) {
    const Interval thanks = ProportionInterval(s.Ends(RunEnd::Thanks), whole);
    text += Format("  thank-you       chance %.4f (95%%: %.4f to %.4f) over %lld whole run%s\n", thanks.estimate,
                   thanks.low, thanks.high, whole, whole == 1 ? "" : "s");
    text += "  medals at end   " + QuantilesText(s.medals_at_end) + "\n";
    text += "  games a run     " + QuantilesText(s.run_lengths) + "\n";
  }
  if (s.cut_run)
    text += "  cut off         " + RunFiguresText(*s.cut_run) + "; ended by the game limit, left out above\n";
  const double chance = BonusChancePerGame();
  if (!s.bonus_intervals.empty()) {
    text += Format("bonus intervals   %lld: ordinary games up to each bonus, from the last one's end or the run's "
                   "start\n",
                   HistogramCount(s.bonus_intervals));
    text += "  played          " + QuantilesText(s.bonus_intervals) + "\n";
    // The same quantiles for a bonus drawn with a fixed chance in each game, to set beside the
    // played intervals above.
    std::string lottery;
    for (double q : kQuantiles)
      lottery += Format("%s%s %lld", lottery.empty() ? "" : ", ", QuantileName(q), GeometricQuantile(chance, q));
    text += "  lottery alone   " + lottery + Format(" (a bonus in 1 of %.0f games)\n", 1 / chance);
    text += "  first bonus     " + QuantilesText(s.first_bonus) +
            Format(" over the %lld runs that had one; %lld ended without a bonus\n", HistogramCount(s.first_bonus),
                   RunsWithoutBonus(s));
  }
  text += WindowsText(s) + DroughtText(s) + BalanceText(s, MedalPrice(summary));
  if (summary.shards > 1) {
    // Shards may have run one after another or side by side: only their processor time adds up.
    text += Format("time              %.3f s of processor time in %lld shards, %.0f games/s a core\n",
                   summary.cpu_seconds, summary.shards, Ratio(s.games, summary.cpu_seconds));
  } else {
    // Never shows more threads than there were runs: 16 threads over 3 runs read as 3. With no
    // runs it still says 1.
    const int threads = static_cast<int>(std::min<long long>(summary.threads, std::max(1LL, s.runs)));
    text += Format("time              %.3f s on %d thread%s, %.0f games/s; %.3f s of processor time, %.0f games/s "
                   "a core\n",
                   summary.wall_seconds, threads, threads == 1 ? "" : "s", Ratio(s.games, summary.wall_seconds),
                   summary.cpu_seconds, Ratio(s.games, summary.cpu_seconds));
  }
  text += Format("machine time      %.1f hours of play\n", s.virtual_ms / 3.6e6);
  return text;
}

namespace {

// The summary's JSON up to its timing (what older builds' checksums covered).
std::string JsonBeforeTiming(const Summary& summary) {
  const Statistics& s = summary.stats;
  const long long ordinary = s.GamesOf(GameKind::Ordinary);
  // The opening brace stays open through both inner layers; FormatSummaryJson closes it. Any
  // change to the wording, precision or order of members from here on changes both checksums.
  std::string json = "{";
  if (summary.settings) {
    const SettingsEcho& e = *summary.settings;
    json += "\"version\":" + Quoted(e.version) + ",\"build\":" + Quoted(e.build);
    json += Format(",\"settings\":{\"seed\":%u,\"games\":%s,\"runs\":%s,\"speed\":%d,\"skip\":%d,\"player\":", e.seed,
                   OptionalJson(e.games).c_str(), OptionalJson(e.runs).c_str(), e.machine.speed, e.machine.skip);
    json += Quoted(e.player) + Format(",\"medal_price\":%lld", e.medal_price) +
            ",\"script\":" + StringOrNull(e.script) + ",\"script_sha256\":" + StringOrNull(e.script_sha256) +
            ",\"shard\":" + StringOrNull(e.shard);
    // The encoding decides whether there is a text at all: once it is set, an empty script is
    // written as an empty string and not as null.
    if (e.replay)
      json += ",\"replay\":{\"script_encoding\":" + StringOrNull(e.replay->encoding) +
              ",\"script_text\":" + (e.replay->encoding.empty() ? "null" : Quoted(e.replay->text)) + "}";
    // The comma can be written here at once because "games" always follows, with or without
    // settings.
    json += "},";
    if (s.runs > 0) {
      json += Format("\"run_seeds\":{\"first\":%u,\"last\":%u", RunSeed(summary, s.first_run),
                     RunSeed(summary, s.last_run));
      // A partial merge holds the seeds of its shards only, not every seed from first to last.
      if (!summary.missing_shards.empty()) json += ",\"of_shards\":" + QuotedList(summary.present_shards);
      json += "},";
    } else {
      json += "\"run_seeds\":null,";
    }
  }
  json += Format("\"games\":%lld,\"runs\":%lld,\"whole_runs\":%lld,\"total_games\":%lld", s.games, s.runs, WholeRuns(s),
                 s.total_games);
  json += Format(",\"games_by_kind\":{\"ordinary\":%lld,\"big\":%lld,\"reg\":%lld,\"jac\":%lld}", ordinary,
                 s.GamesOf(GameKind::Big), s.GamesOf(GameKind::Reg), s.GamesOf(GameKind::Jac));
  json += Format(",\"medals_bet\":%lld,\"medals_paid\":%lld,\"payout_rate\":%.6f", s.medals_bet, s.medals_paid,
                 Ratio(s.medals_paid, s.medals_bet));
  json += Format(",\"payout_rate_replays_as_bets\":%.6f", PayoutRateReplaysAsBets(s));
  json += ",\"payout_interval\":" + IntervalJson(RatioInterval(s.payout_sample));
  // Taken from the games of every kind, as in the margin line of the text report.
  json += Format(",\"games_to_halve_interval\":%lld", GamesToHalve(s.games));
  json += Format(",\"big\":{\"count\":%lld,\"odds\":%s,\"interval\":", s.big_count,
                 OddsJson(s.big_count, ordinary).c_str()) +
          IntervalJson(OddsInterval(s.big_sample), "%.2f") + "}";
  json += Format(",\"reg\":{\"count\":%lld,\"odds\":%s,\"interval\":", s.reg_count,
                 OddsJson(s.reg_count, ordinary).c_str()) +
          IntervalJson(OddsInterval(s.reg_sample), "%.2f") + "}";
  json += Format(",\"jac\":{\"series\":%lld,\"games\":%lld,\"wins\":%lld}", JacSeries(s), s.GamesOf(GameKind::Jac),
                 s.jac_wins);
  json += ",\"skill\":" + SkillJson(s.skill, s.jac_wins);
  json += Format(",\"lottery\":{\"games\":%lld,\"roles\":{", s.lottery_games);
  for (int i = 0; i < kRoleCount; ++i) {
    const Role role = static_cast<Role>(i);
    const long long drawn = s.RolesDrawn(role);
    // With no lottery games, rate and sigmas are both 0 by the rules of Ratio and
    // DeviationInSigmas, so the fields stay numbers.
    json += Format("%s\"%s\":{\"drawn\":%lld,\"rate\":%.8f,\"table\":%.8f,\"sigmas\":%.3f}", i ? "," : "",
                   RoleName(role), drawn, Ratio(drawn, s.lottery_games), RoleChance(role),
                   DeviationInSigmas(drawn, s.lottery_games, RoleChance(role)));
  }
  json += "}},\"ends\":{";
  for (RunEnd end : kEnds)
    json += Format("%s\"%s\":%lld", end == RunEnd::GameOver ? "" : ",", RunEndName(end).data(), s.Ends(end));
  json += "}";
  json += Format(",\"refused_presses\":%lld", s.refused_presses);
  const long long whole = WholeRuns(s);
  json += ",\"thanks_chance\":";
  // Null marks that no run came to its own end, which a chance of 0 would hide.
  if (whole > 0) {
    const Interval thanks = ProportionInterval(s.Ends(RunEnd::Thanks), whole);
    json += Format("{\"estimate\":%.6f,\"low\":%.6f,\"high\":%.6f}", thanks.estimate, thanks.low, thanks.high);
  } else {
    json += "null";
  }
  // From here to "first_bonus" only the counts and quantiles are given; the histograms themselves
  // follow under "sums".
  json += ",\"medals_at_end\":" + QuantilesJson(s.medals_at_end);
  json += ",\"run_lengths\":" + QuantilesJson(s.run_lengths);
  json += ",\"bonus_intervals\":" + QuantilesJson(s.bonus_intervals);
  json += ",\"first_bonus\":" + QuantilesJson(s.first_bonus);
  json += Format(",\"runs_without_bonus\":%lld", RunsWithoutBonus(s));
  json += ",\"bonus_intervals_lottery\":{";
  // q is a copy of the array's element, so comparing it with the first one is exact and holds on
  // the first pass.
  for (double q : kQuantiles)
    json += Format("%s\"%s\":%lld", q == kQuantiles[0] ? "" : ",", QuantileName(q),
                   GeometricQuantile(BonusChancePerGame(), q));
  json += "}";
  json += WindowsJson(s) + DroughtJson(s) + BalanceJson(s, MedalPrice(summary));
  // The member is left out altogether when ExactBesideOf has nothing for this player, rather than
  // written as null.
  if (summary.settings)
    if (const auto beside = ExactBesideOf(summary.settings->player, RatioInterval(s.payout_sample)))
      json += ExactBesideJson(*beside);
  json += ",\"cut_run\":" + (s.cut_run ? RunFiguresJson(*s.cut_run) : std::string("null"));
  // The exact sums behind the figures above, from which merged summaries are rebuilt.
  json += ",\"sums\":{\"payout\":" + SampleJson(s.payout_sample) + ",\"big\":" + SampleJson(s.big_sample) +
          ",\"reg\":" + SampleJson(s.reg_sample) + ",\"jac_ins\":" + std::to_string(s.jac_ins) +
          ",\"machine_ms\":" + std::to_string(s.virtual_ms) + ",\"medals_at_end\":" + HistogramJson(s.medals_at_end) +
          ",\"run_lengths\":" + HistogramJson(s.run_lengths) +
          ",\"bonus_intervals\":" + HistogramJson(s.bonus_intervals) +
          ",\"first_bonus\":" + HistogramJson(s.first_bonus) + WindowRatesJson(s) +
          ",\"longest_droughts\":" + HistogramJson(s.longest_droughts) + "}";
  json += Format(",\"machine_hours\":%.3f", s.virtual_ms / 3.6e6);
  json += ",\"run_numbers\":" +
          (s.runs > 0 ? Format("{\"first\":%lld,\"last\":%lld}", s.first_run, s.last_run) : std::string("null"));
  if (!summary.missing_shards.empty()) json += ",\"missing_shards\":" + QuotedList(summary.missing_shards);
  return json;
}

// The summary's JSON up to its checksum: the timing and the count of shards too. The speeds are
// of the times as written, so that the summary read back gives the same text.
std::string JsonBeforeChecksum(const Summary& summary) {
  const Statistics& s = summary.stats;
  // Rounds a time to what its printed form says. 10000 games in 2.0004 s would be 4999 games/s,
  // but a reader sees 2.000 and would get 5000; computing from the rounded time makes both agree,
  // and with them the checksum.
  const auto as_written = [](double seconds) { return std::strtod(Format("%.3f", seconds).c_str(), nullptr); };
  const double wall = as_written(summary.wall_seconds), cpu = as_written(summary.cpu_seconds);
  std::string json = JsonBeforeTiming(summary);
  // Shards may have run one after another or side by side: only their processor time adds up.
  if (summary.shards > 1)
    json += Format(",\"wall_seconds\":null,\"cpu_seconds\":%.3f,\"threads\":%d,\"games_per_second\":null", cpu,
                   summary.threads);
  else
    json += Format(",\"wall_seconds\":%.3f,\"cpu_seconds\":%.3f,\"threads\":%d,\"games_per_second\":%.0f", wall, cpu,
                   summary.threads, Ratio(s.games, wall));
  // Processor time adds up across shards, so this speed is given in both cases.
  json += Format(",\"games_per_cpu_second\":%.0f", Ratio(s.games, cpu));
  return json + Format(",\"shards\":%lld", summary.shards);
}

}  // namespace

// Covers the timing, the threads and the number of shards too, so repeating the same runs usually
// gives another value. It equals the checksum FormatSummaryJson writes.
std::string SummaryChecksum(const Summary& summary) { return Sha256Hex(JsonBeforeChecksum(summary)); }

// Leaves out timing, threads and the shard count, so two computations of the same figures under
// the same settings can be compared even if one took longer.
std::string FiguresChecksum(const Summary& summary) { return Sha256Hex(JsonBeforeTiming(summary)); }

std::string FormatSummaryJson(const Summary& summary) {
  const std::string json = JsonBeforeChecksum(summary);
  // The hash covers the text from the opening brace up to, but not including, the comma before
  // "checksum". To verify a summary, cut it there and hash what remains; the closing brace and
  // newline are not part of it.
  return json + ",\"checksum\":\"" + Sha256Hex(json) + "\"}\n";
}

}  // namespace sim
