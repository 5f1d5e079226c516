/*
 * Sets a player's sampled payout rate against a computed exact rate and formats the comparison as
 * text or as JSON fragments. ExactBesideOf picks the exact rate by the player's name and measures
 * the gap in standard errors; ExactBesideText and ExactBesideJson print what it returns. The two
 * ExactRates functions take no player and print the rates of three ways of stopping.
 */
#include "sim/figures/exact_beside.h"

#include "sim/figures/exact_report.h"
#include "sim/figures/formatted.h"

namespace sim {
namespace {

double RateOf(exact::Way way) { return exact::MachineFigures(way).payout_rate; }

std::string SigmasText(const std::optional<double>& sigmas) {
  return sigmas ? Format("%+.2f standard errors", *sigmas) : std::string("no spread to measure");
}

}  // namespace

std::optional<ExactBeside> ExactBesideOf(const std::string& player, const Interval& payout) {
  ExactBeside beside;
  if (player == "random") {
    beside.what = "random stops";
    beside.payout_rate = RateOf(exact::Way::RandomStops);
  } else if (player == "perfect") {
    beside.what = "best play, any order";
    beside.bound = true;
    beside.payout_rate = RateOf(exact::Way::BestAnyOrder);
  } else {
    return std::nullopt;
  }
  // RatioInterval sets known even when the runs show no spread, so the error is tested too, or the
  // division would be by zero. A sampled 0.95 against an exact 0.94 with an error of 0.005 gives
  // +2.
  if (payout.known && payout.standard_error > 0)
    beside.sigmas = (payout.estimate - beside.payout_rate) / payout.standard_error;
  return beside;
}

std::string ExactBesideText(const ExactBeside& beside) {
  return Format("  exact           %.8f (%s, %s): sampled rate %s from it\n", beside.payout_rate, beside.what,
                beside.bound ? "the bound of every player blind to the generator" : "the model this player plays",
                SigmasText(beside.sigmas).c_str());
}

std::string ExactBesideJson(const ExactBeside& beside) {
  // The leading comma means this must follow another member of the object, unlike the fragment of
  // ExactRatesJson.
  return Format(",\"exact\":{\"what\":\"%s\",\"bound\":%s,\"payout_rate\":%.10f,\"sigmas\":%s}", beside.what,
                beside.bound ? "true" : "false", beside.payout_rate,
                beside.sigmas ? Format("%.4f", *beside.sigmas).c_str() : "null");
}

std::string ExactRatesText() {
  return Format("exact payout rates (luminario-sim exact): random stops %.8f; best play, left to right %.8f; "
                "best play, any order %.8f\n"
                "  the best plays bound every player who knows the flags but not the generator's future draws "
                "(casual, expert, auto); perfect sees the generator and may pass them\n",
                RateOf(exact::Way::RandomStops), RateOf(exact::Way::BestFixedOrder), RateOf(exact::Way::BestAnyOrder));
}

std::string ExactRatesJson() {
  return Format("\"exact\":{\"random_stops\":%.10f,\"best_fixed_order\":%.10f,\"best_any_order\":%.10f}",
                RateOf(exact::Way::RandomStops), RateOf(exact::Way::BestFixedOrder), RateOf(exact::Way::BestAnyOrder));
}

}  // namespace sim
