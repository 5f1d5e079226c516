/*
 * Turns exact sums over runs into estimates with 95% margins, and wide integers into decimal text
 * and back. RatioInterval computes a ratio and its standard error and takes its multiplier from
 * StudentT95; OddsInterval inverts that result, while ProportionInterval needs only two counts. An
 * Interval whose known flag stays false carries no usable margin.
 */
#include "sim/figures/confidence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

std::string WideIntText(WideInt value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    // The remainder takes the sign of the value, so each digit is negated on its own; negating the
    // whole value would overflow for the lowest one. -120 yields 0, 2, 1, then the minus sign, and
    // is reversed on return.
    const int digit = static_cast<int>(value % 10);
    digits += static_cast<char>('0' + (negative ? -digit : digit));
    value /= 10;
  }
  if (negative) digits += '-';
  return {digits.rbegin(), digits.rend()};
}

std::optional<WideInt> ParseWideInt(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  if (i >= text.size()) return std::nullopt;
  // Built downwards for a negative number, whose magnitude may be one more than a positive one's.
  WideInt value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int digit = text[i] - '0';
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, negative ? -digit : digit, &value))
      return std::nullopt;
  }
  return value;
}

double StudentT95(long long df) {
  static constexpr double kSmall[] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                      2.201, 2.179,  2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086, 2.080,
                                      2.074, 2.069,  2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
  if (df < 1) return std::numeric_limits<double>::infinity();
  // The index is df itself; entry 0 is only a filler, since df below 1 has already returned.
  if (df <= 30) return kSmall[df];
  // Cornish-Fisher expansion around the normal quantile; closer than 0.001 from 30 on.
  const double z = 1.959964, n = static_cast<double>(df);
  return z + (z * z * z + z) / (4 * n) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

Interval RatioInterval(const RatioSample& s) {
  Interval interval;
  if (s.sum_x == 0) return interval;
  const long double sx = static_cast<long double>(s.sum_x), sy = static_cast<long double>(s.sum_y);
  const long double r = sy / sx;
  interval.estimate = static_cast<double>(r);
  interval.low = interval.high = interval.estimate;
  if (s.n < 2) return interval;
  const long double n = static_cast<long double>(s.n);
  // The residuals' sum of squares, sum (y - R x)^2, from the exact sums.
  const long double residual = static_cast<long double>(s.sum_yy) - 2 * r * static_cast<long double>(s.sum_xy) +
                               r * r * static_cast<long double>(s.sum_xx);
  // When every run has the same ratio, rounding can leave the residual slightly below zero; the
  // clamp keeps the square root from giving NaN.
  const long double variance = std::max<long double>(residual, 0) / (n - 1);
  const long double mean_x = sx / n;
  const double error = static_cast<double>(std::sqrt(variance / n) / mean_x);
  interval.standard_error = error;
  const double half = StudentT95(s.n - 1) * error;
  interval.low = interval.estimate - half;
  interval.high = interval.estimate + half;
  interval.known = true;
  return interval;
}

Interval OddsInterval(const RatioSample& events_per_game) {
  const Interval rate = RatioInterval(events_per_game);
  Interval odds;
  if (rate.estimate <= 0) return odds;
  odds.estimate = 1 / rate.estimate;
  // The reciprocal swaps the ends: a rate between 0.004 and 0.005 becomes odds between 200 and
  // 250.
  odds.low = rate.high > 0 ? 1 / rate.high : odds.estimate;
  odds.high = rate.low > 0 ? 1 / rate.low : std::numeric_limits<double>::infinity();
  odds.known = rate.known;
  return odds;
}

Interval ProportionInterval(long long count, long long trials) {
  Interval interval;
  if (trials <= 0) return interval;
  const double n = static_cast<double>(trials), p = count / n, z = 1.959964;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  // The z * z terms keep a width even at the extremes: 0 in 100 gives a centre and a half-width of
  // about 0.0185 each, so the interval runs from 0 to about 0.037.
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  interval.estimate = p;
  interval.low = std::max(0.0, centre - half);
  interval.high = std::min(1.0, centre + half);
  interval.known = true;
  return interval;
}

}  // namespace sim
