// The limiter on the mix: quiet sums pass untouched, loud ones are turned down to the ceiling and
// never past it, and the level comes back after the peak.
#include "sound/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using sound::MixLimiter;

namespace {

constexpr float kCeiling = 0.9f;

TEST(MixLimiter, LeavesASumBelowTheCeilingAsItIs) {
  MixLimiter limiter(kCeiling, 100);
  std::vector<float> samples;
  for (int i = 0; i < 1000; ++i) samples.push_back(0.85f * std::sin(static_cast<float>(i) * 0.1f));
  const std::vector<float> before = samples;
  limiter.Process(samples, 1);
  EXPECT_EQ(samples, before);
}

TEST(MixLimiter, TurnsALoudSumDownToTheCeilingAndRecoversAfterIt) {
  MixLimiter limiter(kCeiling, 100);
  // Three sounds at 0.8 add up to 2.4: the limiter must hold every sample at or below 0.9.
  std::vector<float> loud(2000);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = 2.4f * std::sin(static_cast<float>(i) * 0.05f);
  limiter.Process(loud, 1);
  const auto [low, high] = std::minmax_element(loud.begin(), loud.end());
  EXPECT_GE(*low, -kCeiling);
  EXPECT_LE(*high, kCeiling);
  EXPECT_GT(*high, 0.85f) << "the peaks are held at the ceiling, not squashed far below it";
  EXPECT_LT(limiter.Gain(), 0.5f);

  // Quiet afterwards: after five release times the gain is back within 1% of unity.
  std::vector<float> quiet(500, 0.1f);
  limiter.Process(quiet, 1);
  EXPECT_GT(limiter.Gain(), 0.99f);
  EXPECT_NEAR(quiet.back(), 0.1f, 0.001f);
}

TEST(MixLimiter, GivesBothChannelsOfAFrameTheSameGain) {
  MixLimiter limiter(kCeiling, 100);
  std::vector<float> frame{1.8f, 0.45f};  // left too loud, right quiet
  limiter.Process(frame, 2);
  EXPECT_FLOAT_EQ(frame[0], kCeiling);
  EXPECT_FLOAT_EQ(frame[1], kCeiling / 4);  // the balance of the two is kept
}

}  // namespace
