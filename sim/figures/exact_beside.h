#pragma once
// The exact figures beside the simulated ones: a player's sampled payout rate against the exact
// rate of the way of stopping it matches, in its own standard errors.
#include <optional>
#include <string>

#include "sim/figures/confidence.h"

namespace sim {

struct ExactBeside {
  const char* what = "";  // the exact figure's name
  bool bound = false;     // an upper bound of the player, not a model of it
  double payout_rate = 0;
  // (sampled - exact) / the sampled rate's standard error; absent without a spread to measure.
  std::optional<double> sigmas;
};

// The random player plays the random-stop model. The perfect player's figure is the best play of
// any order: the most a player who knows the flags but not the generator's future draws can be
// paid; the perfect player sees the generator, so it may pass it. Other players have none.
std::optional<ExactBeside> ExactBesideOf(const std::string& player, const Interval& payout);

// The lines of a player's summary, and its "exact" member (empty without a figure).
std::string ExactBesideText(const ExactBeside& beside);
std::string ExactBesideJson(const ExactBeside& beside);

// Under the table of every player: the exact random-stop rate and the best plays' bounds.
std::string ExactRatesText();
std::string ExactRatesJson();

}  // namespace sim
