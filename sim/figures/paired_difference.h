#pragma once
// The difference of two players' payout rates over the same seeds, with the interval the pairing
// of their runs gives: run k of each player plays the same seed, so much of what makes one run
// pay more than another is shared, and the difference varies far less than either rate.
#include <vector>

#include "sim/figures/confidence.h"

namespace sim {

// One run's medals bet and paid, by its number.
struct RunPayout {
  long long run = 0;
  long long bet = 0, paid = 0;
};

// Over the runs both players played: the sums of the products of the first player's bet (x) and
// paid (y) with the second's. Exact, so that shards add up to the whole in any order.
struct PairedSums {
  long long runs = 0;
  WideInt x_x = 0, x_y = 0, y_x = 0, y_y = 0;

  void Merge(const PairedSums& other);
  // The same sums with the players' places swapped.
  PairedSums Swapped() const;
  friend bool operator==(const PairedSums&, const PairedSums&) = default;
};

// The sums of the runs both lists hold; each list in ascending run order.
PairedSums PairRuns(const std::vector<RunPayout>& first, const std::vector<RunPayout>& second);

// The payout rate of `player` less that of `reference`, with its 95% interval: the ratio
// estimators' linearised residuals of the two, less twice their covariance over the paired runs
// (Student's t with the paired runs less one). `pairs` holds reference first.
Interval PairedDifference(const RatioSample& reference, const RatioSample& player, const PairedSums& pairs);

// The same difference with the two rates taken as independent: the interval the two separate
// intervals give.
Interval UnpairedDifference(const RatioSample& reference, const RatioSample& player);

}  // namespace sim
