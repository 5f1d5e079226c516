#pragma once
// Margins of error from runs taken as independent samples: a ratio of two sums (medals paid per
// medal bet, bonuses per ordinary game) and its 95% confidence interval.
#include <cstdint>
#include <optional>
#include <string>

#include "sim/figures/checked_sum.h"

namespace sim {

__extension__ typedef __int128 WideInt;

// Decimal text of a wide integer, and back (nullopt for anything but an optional minus sign and
// digits, or a number too large to hold).
std::string WideIntText(WideInt value);
std::optional<WideInt> ParseWideInt(const std::string& text);

// The sums over runs of x (the denominator), y (the numerator), their squares and their product:
// enough to rebuild the ratio's interval, and exact, so that sums merged in any order agree.
struct RatioSample {
  long long n = 0;
  WideInt sum_x = 0, sum_y = 0, sum_xx = 0, sum_yy = 0, sum_xy = 0;

  void Add(long long x, long long y) {
    n += 1;
    sum_x += x;
    sum_y += y;
    sum_xx += static_cast<WideInt>(x) * x;
    sum_yy += static_cast<WideInt>(y) * y;
    sum_xy += static_cast<WideInt>(x) * y;
  }
  void Merge(const RatioSample& other) {
    AddChecked(n, other.n);
    AddChecked(sum_x, other.sum_x);
    AddChecked(sum_y, other.sum_y);
    AddChecked(sum_xx, other.sum_xx);
    AddChecked(sum_yy, other.sum_yy);
    AddChecked(sum_xy, other.sum_xy);
  }
  friend bool operator==(const RatioSample&, const RatioSample&) = default;
};

struct Interval {
  double estimate = 0;
  double low = 0, high = 0;
  // False when there are fewer than two samples, or no spread to measure.
  bool known = false;
  double standard_error = 0;  // of the estimate, where the interval comes from one (RatioInterval)
};

// The two-sided 95% quantile of Student's t distribution with this many degrees of freedom.
double StudentT95(long long degrees_of_freedom);

// sum_y / sum_x with its 95% interval: the ratio estimator over the runs, whose standard error
// comes from each run's residual y - R x.
Interval RatioInterval(const RatioSample& sample);

// The interval of the odds "1 in x" for a ratio of events per game: the reciprocal of the
// interval of the ratio (high is infinite when the ratio's low end is not above zero).
Interval OddsInterval(const RatioSample& events_per_game);

// The chance of count in trials, with its Wilson 95% interval.
Interval ProportionInterval(long long count, long long trials);

}  // namespace sim
