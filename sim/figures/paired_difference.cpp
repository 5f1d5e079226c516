/*
 * Turns two players' run payouts into the difference of their rates with an interval around it.
 * PairRuns walks both run lists and sums products of bets and medals paid, and those sums are all
 * PairedDifference needs for the covariance. Both difference functions take each player's own
 * spread from RateVariance and build the interval in Around; they differ in the covariance term
 * and the degrees of freedom.
 */
#include "sim/figures/paired_difference.h"

#include <algorithm>
#include <cmath>

#include "sim/figures/checked_sum.h"

namespace sim {

void PairedSums::Merge(const PairedSums& other) {
  AddChecked(runs, other.runs);
  AddChecked(x_x, other.x_x);
  AddChecked(x_y, other.x_y);
  AddChecked(y_x, other.y_x);
  AddChecked(y_y, other.y_y);
}

PairedSums PairedSums::Swapped() const { return {runs, x_x, y_x, x_y, y_y}; }

// Steps through both lists by run number, so a list out of order would lose pairs. Runs 1, 2, 4
// against 2, 3, 4 pair only 2 and 4.
PairedSums PairRuns(const std::vector<RunPayout>& first, const std::vector<RunPayout>& second) {
  PairedSums sums;
  auto a = first.begin();
  auto b = second.begin();
  while (a != first.end() && b != second.end()) {
    if (a->run < b->run) {
      ++a;
    } else if (b->run < a->run) {
      ++b;
    } else {
      sums.runs += 1;
      // Widened before multiplying, so the product itself is worked out in WideInt.
      sums.x_x += static_cast<WideInt>(a->bet) * b->bet;
      sums.x_y += static_cast<WideInt>(a->bet) * b->paid;
      sums.y_x += static_cast<WideInt>(a->paid) * b->bet;
      sums.y_y += static_cast<WideInt>(a->paid) * b->paid;
      ++a;
      ++b;
    }
  }
  return sums;
}

namespace {

using Real = long double;

Real Rate(const RatioSample& s) { return static_cast<Real>(s.sum_y) / static_cast<Real>(s.sum_x); }

// The variance of a ratio estimator sum y / sum x from its runs' residuals y - R x, as
// RatioInterval reckons it.
Real RateVariance(const RatioSample& s) {
  const Real r = Rate(s), n = static_cast<Real>(s.n), sx = static_cast<Real>(s.sum_x);
  // The sum of (y - R x)^2 multiplied out. Bets 100 and 100 paying 90 and 110 give R = 1, a
  // residual of 20200 - 40000 + 20000 = 200 and a variance of 200 * 2 / 1 / 200^2 = 0.01.
  const Real residual =
      static_cast<Real>(s.sum_yy) - 2 * r * static_cast<Real>(s.sum_xy) + r * r * static_cast<Real>(s.sum_xx);
  return std::max<Real>(residual, 0) * n / (n - 1) / (sx * sx);
}

Interval Around(Real estimate, Real variance, long long runs) {
  Interval interval;
  interval.estimate = static_cast<double>(estimate);
  interval.standard_error = static_cast<double>(std::sqrt(std::max<Real>(variance, 0)));
  const double half = StudentT95(runs - 1) * interval.standard_error;
  interval.low = interval.estimate - half;
  interval.high = interval.estimate + half;
  interval.known = true;
  return interval;
}

}  // namespace

Interval PairedDifference(const RatioSample& reference, const RatioSample& player, const PairedSums& pairs) {
  Interval interval;
  if (reference.sum_x == 0 || player.sum_x == 0) return interval;
  const Real r = Rate(reference), p = Rate(player);
  interval.estimate = interval.low = interval.high = static_cast<double>(p - r);
  // Too few runs to show a spread: the estimate goes back with low and high equal to it.
  if (reference.n < 2 || player.n < 2 || pairs.runs < 2) return interval;
  // sum over the paired runs of (y_r - R_r x_r)(y_p - R_p x_p).
  const Real cross = static_cast<Real>(pairs.y_y) - p * static_cast<Real>(pairs.y_x) -
                     r * static_cast<Real>(pairs.x_y) + r * p * static_cast<Real>(pairs.x_x);
  const Real n = static_cast<Real>(pairs.runs);
  const Real covariance = cross * n / (n - 1) / (static_cast<Real>(reference.sum_x) * static_cast<Real>(player.sum_x));
  return Around(p - r, RateVariance(reference) + RateVariance(player) - 2 * covariance, pairs.runs);
}

Interval UnpairedDifference(const RatioSample& reference, const RatioSample& player) {
  Interval interval;
  if (reference.sum_x == 0 || player.sum_x == 0) return interval;
  const Real r = Rate(reference), p = Rate(player);
  interval.estimate = interval.low = interval.high = static_cast<double>(p - r);
  if (reference.n < 2 || player.n < 2) return interval;
  // The smaller sample sets the degrees of freedom, which gives the wider interval.
  return Around(p - r, RateVariance(reference) + RateVariance(player), std::min(reference.n, player.n));
}

}  // namespace sim
