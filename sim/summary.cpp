/*
 * Writes a run summary as aligned text or as a single line of JSON, both from the same counts.
 * Each is built piece by piece through Format. BIG and REG odds are taken over all ordinary games,
 * whereas the role rates and deviations are taken over the lottery games, those with no bonus flag
 * held. Zero counts and zero times are caught before dividing, so that an empty result still
 * prints and the JSON holds no infinity or NaN.
 */
#include "sim/summary.h"

#include <cmath>
#include <cstdio>

#include "sim/trace_writer.h"

namespace sim {
namespace {

// Each call yields at most 255 characters and snprintf cuts off the rest, so long output has to be
// split over several calls. The arguments go through C varargs: their types must match the format
// exactly, and a std::string has to be passed as c_str().
std::string Format(const char* format, auto... args) {
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// JSON has no way to write infinity or NaN, so a zero denominator gives 0.
double Ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0; }

// "1 in x", or null when nothing happened.
std::string OddsJson(long long count, long long games) {
  // The word null goes out without quotes, as a JSON null. 1000 BIGs in 250000 ordinary games give
  // 250.00.
  return count > 0 ? Format("%.2f", static_cast<double>(games) / count) : "null";
}

std::string OddsText(long long count, long long games) {
  return count > 0 ? Format("1 in %.1f", static_cast<double>(games) / count) : "-";
}

// GameOver must stay first and Limit last: the JSON loop leaves out the comma before GameOver, and
// the text loop ends its line after Limit.
constexpr RunEnd kEnds[] = {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit};
}  // namespace

double DeviationInSigmas(long long observed, long long trials, double chance) {
  const double expected = trials * chance;
  // The binomial deviation. 24000 trials at 1/240 expect 100 with a sigma of about 9.98, so 120
  // observed gives about +2.00. Sigma is also 0 for a chance of 1, which then returns 0.
  const double sigma = std::sqrt(trials * chance * (1 - chance));
  return sigma > 0 ? (observed - expected) / sigma : 0;
}

std::string FormatSummaryText(const Summary& summary) {
  const Statistics& s = summary.stats;
  const long long ordinary = s.GamesOf(GameKind::Ordinary);
  std::string text;
  text += Format("games             %lld in %lld run%s\n", s.games, s.runs, s.runs == 1 ? "" : "s");
  text += Format("  by kind         ordinary %lld, BIG %lld, REG %lld, JAC %lld\n", ordinary,
                 s.GamesOf(GameKind::Big), s.GamesOf(GameKind::Reg), s.GamesOf(GameKind::Jac));
  text += Format("medals            bet %lld, paid %lld, payout rate %.4f\n", s.medals_bet, s.medals_paid,
                 Ratio(s.medals_paid, s.medals_bet));
  // The temporary string behind c_str() lives until the end of the whole statement, by which time
  // Format has copied it.
  text += Format("BIG               %lld (%s ordinary games)\n", s.big_count, OddsText(s.big_count, ordinary).c_str());
  text += Format("REG               %lld (%s ordinary games)\n", s.reg_count, OddsText(s.reg_count, ordinary).c_str());
  // A REG counts as one JAC series of its own, so the REG starts are added to the JAC INs.
  text += Format("JAC               %lld series, %lld games, %lld wins\n", s.jac_ins + s.reg_count,
                 s.GamesOf(GameKind::Jac), s.jac_wins);
  text += Format("lottery           %lld ordinary games with no bonus flag held\n", s.lottery_games);
  text += "  role       drawn      rate        table       deviation\n";
  for (int i = 0; i < kRoleCount; ++i) {
    const Role role = static_cast<Role>(i);
    const long long drawn = s.RolesDrawn(role);
    // Rate and table are both shown as 1/x, so the two columns compare directly. A role never
    // drawn prints 1/0.00 instead of dividing by zero.
    text += Format("  %-8s %9lld   1/%-8.2f  1/%-8.2f  %+6.2f sigma\n", RoleName(role), drawn,
                   drawn > 0 ? static_cast<double>(s.lottery_games) / drawn : 0.0, 1 / RoleChance(role),
                   DeviationInSigmas(drawn, s.lottery_games, RoleChance(role)));
  }
  text += "runs ended        ";
  // Passing data() to %s needs a terminating zero, which a string_view does not promise; it holds
  // here because RunEndName returns string literals.
  for (RunEnd end : kEnds) text += Format("%s %lld%s", RunEndName(end).data(), s.Ends(end), end == RunEnd::Limit ? "\n" : ", ");
  text += Format("presses refused   %lld\n", s.refused_presses);
  // The first speed divides by elapsed time and so grows with the threads; the second divides by
  // processor time.
  text += Format("time              %.3f s on %d thread%s, %.0f games/s; %.3f s of processor time, %.0f games/s "
                 "a core\n",
                 summary.wall_seconds, summary.threads, summary.threads == 1 ? "" : "s",
                 Ratio(s.games, summary.wall_seconds), summary.cpu_seconds, Ratio(s.games, summary.cpu_seconds));
  // 3.6e6 milliseconds make an hour.
  text += Format("machine time      %.1f hours of play\n", s.virtual_ms / 3.6e6);
  return text;
}

std::string FormatSummaryJson(const Summary& summary) {
  const Statistics& s = summary.stats;
  const long long ordinary = s.GamesOf(GameKind::Ordinary);
  std::string json = "{";
  json += Format("\"games\":%lld,\"runs\":%lld", s.games, s.runs);
  json += Format(",\"games_by_kind\":{\"ordinary\":%lld,\"big\":%lld,\"reg\":%lld,\"jac\":%lld}", ordinary,
                 s.GamesOf(GameKind::Big), s.GamesOf(GameKind::Reg), s.GamesOf(GameKind::Jac));
  json += Format(",\"medals_bet\":%lld,\"medals_paid\":%lld,\"payout_rate\":%.6f", s.medals_bet, s.medals_paid,
                 Ratio(s.medals_paid, s.medals_bet));
  json += Format(",\"big\":{\"count\":%lld,\"odds\":%s}", s.big_count, OddsJson(s.big_count, ordinary).c_str());
  json += Format(",\"reg\":{\"count\":%lld,\"odds\":%s}", s.reg_count, OddsJson(s.reg_count, ordinary).c_str());
  json += Format(",\"jac\":{\"series\":%lld,\"games\":%lld,\"wins\":%lld}", s.jac_ins + s.reg_count,
                 s.GamesOf(GameKind::Jac), s.jac_wins);
  // Opens two objects, lottery and roles; the "}}" after the loop closes both.
  json += Format(",\"lottery\":{\"games\":%lld,\"roles\":{", s.lottery_games);
  for (int i = 0; i < kRoleCount; ++i) {
    const Role role = static_cast<Role>(i);
    const long long drawn = s.RolesDrawn(role);
    // Unlike the text, rate and table are plain fractions here: 1/240 is written as 0.00416667.
    json += Format("%s\"%s\":{\"drawn\":%lld,\"rate\":%.8f,\"table\":%.8f,\"sigmas\":%.3f}", i ? "," : "",
                   RoleName(role), drawn, Ratio(drawn, s.lottery_games), RoleChance(role),
                   DeviationInSigmas(drawn, s.lottery_games, RoleChance(role)));
  }
  json += "}},\"ends\":{";
  for (RunEnd end : kEnds)
    json += Format("%s\"%s\":%lld", end == RunEnd::GameOver ? "" : ",", RunEndName(end).data(), s.Ends(end));
  json += "}";
  json += Format(",\"refused_presses\":%lld", s.refused_presses);
  json += Format(",\"machine_hours\":%.3f", s.virtual_ms / 3.6e6);
  json += Format(",\"wall_seconds\":%.3f,\"cpu_seconds\":%.3f,\"threads\":%d", summary.wall_seconds,
                 summary.cpu_seconds, summary.threads);
  // The last brace closes the object opened at the top, and the newline ends the output line.
  json += Format(",\"games_per_second\":%.0f,\"games_per_cpu_second\":%.0f}\n", Ratio(s.games, summary.wall_seconds),
                 Ratio(s.games, summary.cpu_seconds));
  return json;
}

}  // namespace sim
