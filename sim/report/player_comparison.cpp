/*
 * Turns the summaries of several players who played the same seeds into a text table, a JSON
 * document and an SVG bar chart. The functions share no mutable state: each reads a comparison,
 * whose players are addressed by index and whose paired sums are keyed by two such indices. The
 * text and the JSON first resolve the name in `versus` to a reference index, then set the other
 * players against it through the paired sums. The JSON text of those differences is built in one
 * place, so that the checksum written beside it and the one computed on its own cover the same
 * bytes.
 */
#include "sim/report/player_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>

#include "sim/figures/confidence.h"
#include "sim/figures/exact_beside.h"
#include "sim/figures/formatted.h"
#include "sim/play/players.h"
#include "sim/report/sha256.h"
#include "sim/play/shard.h"

namespace sim {
namespace {

// With nothing bet the rate is 0, which avoids a division by zero.
double PayoutRate(const Statistics& s) {
  return s.medals_bet > 0 ? static_cast<double>(s.medals_paid) / static_cast<double>(s.medals_bet) : 0;
}

// Games per event: 3 events in 1000 games give "333.3". A count of 0 has no odds and reads "none".
std::string OddsCell(long long count, long long games) {
  return count > 0 ? Format("%.1f", static_cast<double>(games) / count) : std::string("none");
}

std::string IntervalCell(const Interval& i) {
  return i.known ? Format("(%.4f to %.4f)", i.low, i.high) : std::string("(2 runs needed)");
}

// A figure of the plot: its title, its unit, and its value (with an interval, if any) per player.
struct Figure {
  std::string title;
  // True when the value is a share from 0 to 1: its panel's scale then reaches at least 1 and its
  // label is written as a percentage.
  bool percent;
  std::function<std::optional<double>(const Statistics&)> value;
  // Left null for a figure without an interval. Test it before calling, since calling an empty
  // std::function throws.
  std::function<Interval(const Statistics&)> interval = nullptr;
};

// The order here is the order of the panels from top to bottom, and the number of figures sets the
// height of the plot.
std::vector<Figure> PlottedFigures() {
  std::vector<Figure> figures;
  figures.push_back({"payout rate (95% interval)", false,
                     [](const Statistics& s) { return std::optional<double>(PayoutRate(s)); },
                     [](const Statistics& s) { return RatioInterval(s.payout_sample); }});
  for (int i = 0; i < kSmallRoleCount; ++i) {
    const SmallRole role = static_cast<SmallRole>(i);
    // The role is captured by value because the function is called long after this loop's variable
    // is gone.
    figures.push_back({std::string(SmallRoleName(role)) + " lined up", true,
                       [role](const Statistics& s) { return s.skill.LinedUpShare(role); }});
  }
  figures.push_back(
      {"JAC wins of those drawn", true, [](const Statistics& s) { return s.skill.JacHitShare(s.jac_wins); }});
  figures.push_back({"BIG line-up delay (games)", false, [](const Statistics& s) { return s.skill.BigDelay(); }});
  figures.push_back({"REG line-up delay (games)", false, [](const Statistics& s) { return s.skill.RegDelay(); }});
  return figures;
}

std::string Num(double v) { return Format("%.1f", v); }

}  // namespace

std::vector<std::string> ComparedPlayers() {
  std::vector<std::string> names;
  for (PlayerKind kind : kEveryPlayer) names.push_back(PlayerName(kind));
  return names;
}

// The result indexes `comparison.players` and so also fits the keys of the paired sums. An empty
// `versus` picks the first player; a name nobody bears gives nullopt. A summary without settings
// cannot be found by name.
std::optional<size_t> ReferencePlayer(const PlayerComparison& comparison, const std::string& versus) {
  const std::vector<Summary>& players = comparison.players;
  if (players.empty()) return std::nullopt;
  // This is an optional holding index 0, not an empty one, so callers must test the optional and
  // not the index.
  if (versus.empty()) return 0;
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].settings && players[i].settings->player == versus) return i;
  return std::nullopt;
}

namespace {

// The sums of the runs the reference and the player both played, the reference first.
PairedSums PairsOf(const PlayerComparison& comparison, size_t reference, size_t player) {
  // A pair is looked up with its lower index first. For reference 3 and player 1 the key is {1,
  // 3}, and the sums found are swapped so that the reference's side comes first.
  const auto found = comparison.pairs.find({std::min(reference, player), std::max(reference, player)});
  if (found == comparison.pairs.end()) return {};
  return reference < player ? found->second : found->second.Swapped();
}

std::string NameOf(const Summary& summary) { return summary.settings ? summary.settings->player : ""; }

// Both ends carry their sign, so an interval that spans zero shows at a glance.
std::string SignedIntervalCell(const Interval& i) {
  return i.known ? Format("(%+.4f to %+.4f)", i.low, i.high) : std::string("(2 runs needed)");
}

// Both intervals come from the same two payout samples; the paired one also uses the sums of the
// runs both played. `reference` must be a valid index, as it is not checked here.
std::string PairedText(const PlayerComparison& comparison, size_t reference) {
  const std::vector<Summary>& players = comparison.players;
  const Statistics& r = players[reference].stats;
  std::string text = "\npaired differences: payout rate less " + NameOf(players[reference]) +
                     "'s; paired: 95% from each run's difference, the same seed played by both;\n"
                     "apart: 95% from the two rates' own intervals, as if their runs were independent\n";
  text += Format("%-8s %10s %-27s %-27s %9s\n", "player", "difference", "paired (95%)", "apart (95%)", "runs");
  for (size_t i = 0; i < players.size(); ++i) {
    if (i == reference) continue;
    const Statistics& p = players[i].stats;
    const PairedSums pairs = PairsOf(comparison, reference, i);
    const Interval paired = PairedDifference(r.payout_sample, p.payout_sample, pairs);
    text += Format("%-8s %+10.4f %-27s %-27s %9lld\n", NameOf(players[i]).c_str(), paired.estimate,
                   SignedIntervalCell(paired).c_str(),
                   SignedIntervalCell(UnpairedDifference(r.payout_sample, p.payout_sample)).c_str(), pairs.runs);
  }
  return text;
}

std::string IntervalJson(const Interval& i) {
  return i.known ? Format("{\"low\":%.6f,\"high\":%.6f}", i.low, i.high) : std::string("null");
}

// The object is left open, without its last brace, so that ComparisonJson can append the checksum
// as one more member. The checksum is taken over exactly this text: any change of key order,
// spacing or decimals changes it.
std::string PairedJsonBeforeChecksum(const PlayerComparison& comparison, size_t reference) {
  const std::vector<Summary>& players = comparison.players;
  const Statistics& r = players[reference].stats;
  std::string json = "{\"versus\":\"" + NameOf(players[reference]) + "\",\"differences\":[";
  // A flag rather than `i > 0` decides the comma, because the reference is skipped and may be the
  // first player.
  bool first = true;
  for (size_t i = 0; i < players.size(); ++i) {
    if (i == reference) continue;
    const Statistics& p = players[i].stats;
    const PairedSums pairs = PairsOf(comparison, reference, i);
    const Interval paired = PairedDifference(r.payout_sample, p.payout_sample, pairs);
    json += Format("%s{\"player\":\"%s\",\"difference\":%.6f,\"interval\":", first ? "" : ",",
                   NameOf(players[i]).c_str(), paired.estimate) +
            IntervalJson(paired) +
            ",\"unpaired_interval\":" + IntervalJson(UnpairedDifference(r.payout_sample, p.payout_sample)) +
            Format(",\"runs\":%lld}", pairs.runs);
    first = false;
  }
  json += "],\"sums\":[";
  first = true;
  // Every pair held is written, not just those with the reference. The sums are thus there in full
  // for a reader who wants another reference, while the differences above are rounded to six
  // decimals.
  for (const auto& [places, sums] : comparison.pairs) {
    json += Format("%s{\"players\":[\"%s\",\"%s\"],\"runs\":%lld", first ? "" : ",",
                   NameOf(players[places.first]).c_str(), NameOf(players[places.second]).c_str(), sums.runs) +
            ",\"bet_bet\":" + WideIntText(sums.x_x) + ",\"bet_paid\":" + WideIntText(sums.x_y) +
            ",\"paid_bet\":" + WideIntText(sums.y_x) + ",\"paid_paid\":" + WideIntText(sums.y_y) + "}";
    first = false;
  }
  return json + "]";
}

}  // namespace

std::string ComparisonText(const PlayerComparison& comparison, const std::string& versus) {
  const std::vector<Summary>& players = comparison.players;
  std::string text;
  // The first player's settings and shard labels stand for the whole table. Without them this
  // heading is left out and the table still follows.
  if (!players.empty() && players.front().settings) {
    const SettingsEcho& e = *players.front().settings;
    text += Format("players compared  the same seeds from %u for each player, speed %d, skip %d, build %s", e.seed,
                   e.machine.speed, e.machine.skip, e.build.c_str());
    if (!e.shard.empty()) text += ", shard " + e.shard;
    if (players.front().shards > 1) text += Format(", merged from %lld shards", players.front().shards);
    text += "\n";
    if (!players.front().missing_shards.empty())
      text += "partial           shards missing: " + NamedShards(players.front().missing_shards, " ") +
              "; the seeds are those of shards " + NamedShards(players.front().present_shards, " ") + " only\n";
  }
  text += "payout rate: medals paid / medals bet (a replay's game bets 0, pays 0); odds: 1 in so many ordinary games;\n"
          "lined up: of the small roles drawn in ordinary games; delay: ordinary games a bonus flag waited after the\n"
          "game that won it; JAC: wins of the JAC wins drawn\n\n";
  text += Format("%-8s %9s %-27s %7s %7s %7s %7s %7s %7s %6s %6s %6s %12s\n", "player", "games", "payout rate (95%)",
                 "BIG", "REG", "single", "pay15", "replay", "pay8", "BIG", "REG", "JAC", "games/s");
  text += Format("%-8s %9s %-27s %7s %7s %7s %7s %7s %7s %6s %6s %6s %12s\n", "", "", "", "1 in", "1 in", "", "", "",
                 "", "delay", "delay", "wins", "a core");
  for (const Summary& p : players) {
    const Statistics& s = p.stats;
    // The BIG and REG odds count ordinary games alone, so their divisor is smaller than the games
    // column whenever other kinds of game were played.
    const long long ordinary = s.GamesOf(GameKind::Ordinary);
    const SkillFigures& k = s.skill;
    // The rate and its interval share one 27-wide heading: six characters such as 0.9876, a space,
    // then 20 for the interval.
    text += Format("%-8s %9lld %.4f %-20s %7s %7s", NameOf(p).c_str(), s.games, PayoutRate(s),
                   IntervalCell(RatioInterval(s.payout_sample)).c_str(), OddsCell(s.big_count, ordinary).c_str(),
                   OddsCell(s.reg_count, ordinary).c_str());
    for (int i = 0; i < kSmallRoleCount; ++i)
      text += Format(" %7s", PercentText(k.LinedUpShare(static_cast<SmallRole>(i))).c_str());
    // The speed divides by processor time, not elapsed time, and reads 0 when no time was
    // recorded.
    text += Format(" %6s %6s %6s %12.0f\n", MeanText(k.BigDelay()).c_str(), MeanText(k.RegDelay()).c_str(),
                   PercentText(k.JacHitShare(s.jac_wins)).c_str(),
                   p.cpu_seconds > 0 ? static_cast<double>(s.games) / p.cpu_seconds : 0.0);
  }
  // A `versus` that matches nobody drops the paired section without an error, as does a table of
  // one player.
  if (const std::optional<size_t> reference = ReferencePlayer(comparison, versus); reference && players.size() > 1)
    text += PairedText(comparison, *reference);
  return text + "\n" + ExactRatesText();
}

// Hashes the same text that ComparisonJson embeds, so both agree for the same `versus`. The result
// is empty when there is no reference; a different reference gives a different checksum.
std::string PairedChecksum(const PlayerComparison& comparison, const std::string& versus) {
  const std::optional<size_t> reference = ReferencePlayer(comparison, versus);
  return reference ? Sha256Hex(PairedJsonBeforeChecksum(comparison, *reference)) : std::string();
}

std::string ComparisonJson(const PlayerComparison& comparison, const std::string& versus) {
  const std::vector<Summary>& players = comparison.players;
  std::string json = "{\"players\":[";
  for (size_t i = 0; i < players.size(); ++i) {
    // The summary ends its own text with a newline, which is stripped so that the players join
    // into one array.
    std::string one = FormatSummaryJson(players[i]);
    while (!one.empty() && one.back() == '\n') one.pop_back();
    if (i > 0) json += ',';
    json += one;
  }
  json += "],";
  // Without a reference both the "paired" and the "checksum" keys are absent. The brace after the
  // checksum closes the object that PairedJsonBeforeChecksum left open.
  if (const std::optional<size_t> reference = ReferencePlayer(comparison, versus)) {
    const std::string paired = PairedJsonBeforeChecksum(comparison, *reference);
    json += "\"paired\":" + paired + ",\"checksum\":\"" + Sha256Hex(paired) + "\"},";
  }
  return json + ExactRatesJson() + "}\n";
}

std::string SkillPlotSvg(const std::vector<Summary>& players) {
  const std::vector<Figure> figures = PlottedFigures();
  constexpr double kWidth = 960, kPanelHeight = 150, kTop = 60, kLabel = 90, kRight = 160, kBar = 22, kGap = 6;
  const double height = kTop + kPanelHeight * static_cast<double>(figures.size()) + 20;
  static constexpr const char* kColours[] = {"#8c8c8c", "#e6a23c", "#c45656", "#409eff", "#2e9e5b"};
  std::string svg =
      Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
             "font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
             kWidth, height, kWidth, height);
  svg += "<text x=\"20\" y=\"30\" font-size=\"18\">Where skill pays: the same seeds, each player</text>\n";
  for (size_t f = 0; f < figures.size(); ++f) {
    const Figure& figure = figures[f];
    // Panels stack every 150 units below the title: the first starts at 60, the second at 210.
    const double top = kTop + kPanelHeight * static_cast<double>(f);
    // Each panel's scale reaches its largest value (or interval end), from zero.
    double most = figure.percent ? 1 : 0;
    for (const Summary& p : players) {
      most = std::max(most, figure.value(p.stats).value_or(0));
      if (figure.interval && figure.interval(p.stats).known) most = std::max(most, figure.interval(p.stats).high);
    }
    // When every value is 0 the scale would divide by zero; 1 gives bars of no width instead.
    if (most <= 0) most = 1;
    // Bars have 960 - 90 - 160 = 710 units for the largest value, so a share of 0.5 on a scale of
    // 1 is 355 wide. The right margin leaves room for the label after the longest bar.
    const double scale = (kWidth - kLabel - kRight) / most;
    svg += "<text x=\"20\" y=\"" + Num(top + 14) + "\" font-weight=\"bold\">" + figure.title + "</text>\n";
    for (size_t i = 0; i < players.size(); ++i) {
      const Statistics& s = players[i].stats;
      // Rows are 28 apart, the bar and its gap, starting 22 below the panel's top to clear its
      // title.
      const double y = top + 22 + static_cast<double>(i) * (kBar + kGap);
      const std::optional<double> value = figure.value(s);
      const std::string name = players[i].settings ? players[i].settings->player : "";
      svg += "<text x=\"20\" y=\"" + Num(y + kBar - 6) + "\">" + name + "</text>\n";
      // No value is not the same as a value of 0: the first gets this note, the second a bar of no
      // width with its label.
      if (!value) {
        svg += "<text x=\"" + Num(kLabel) + "\" y=\"" + Num(y + kBar - 6) + "\" fill=\"#888\">none counted</text>\n";
        continue;
      }
      // Colours go by the player's place, so a player keeps one colour in every panel; from the
      // sixth player on they repeat.
      svg += "<rect x=\"" + Num(kLabel) + "\" y=\"" + Num(y) + "\" width=\"" + Num(*value * scale) + "\" height=\"" +
             Num(kBar) + "\" fill=\"" + kColours[i % std::size(kColours)] + "\"/>\n";
      double label_x = kLabel + *value * scale + 6;
      if (figure.interval) {
        const Interval interval = figure.interval(s);
        if (interval.known) {
          const double mid = y + kBar / 2;
          svg += "<line x1=\"" + Num(kLabel + interval.low * scale) + "\" y1=\"" + Num(mid) + "\" x2=\"" +
                 Num(kLabel + interval.high * scale) + "\" y2=\"" + Num(mid) +
                 "\" stroke=\"black\" stroke-width=\"2\"/>\n";
          // The label moves past the interval's upper end when that lies beyond the bar, so that
          // the line does not run through the text.
          label_x = std::max(label_x, kLabel + interval.high * scale + 6);
        }
      }
      const std::string shown = figure.percent ? PercentText(value) : Format("%.4g", *value);
      svg += "<text x=\"" + Num(label_x) + "\" y=\"" + Num(y + kBar - 6) + "\">" + shown + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}

}  // namespace sim
