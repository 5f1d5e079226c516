/*
 * Scales each frame by one gain that drops at once for a peak and recovers exponentially.
 */
#include "sound/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace sound {

MixLimiter::MixLimiter(float ceiling, double release_frames)
    : ceiling_(ceiling), release_(static_cast<float>(1.0 - std::exp(-1.0 / release_frames))) {}

void MixLimiter::Process(std::vector<float>& samples, int channels) {
  const auto width = static_cast<size_t>(channels);
  for (size_t frame = 0; frame + width <= samples.size(); frame += width) {
    float peak = 0.0f;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(samples[frame + c]));
    gain_ += (1.0f - gain_) * release_;
    // With ceiling 1 and peak 2 the gain becomes 0.5; a positive ceiling rules out dividing by
    // zero.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    for (size_t c = 0; c < width; ++c) samples[frame + c] = std::clamp(samples[frame + c] * gain_, -ceiling_, ceiling_);
  }
}

}  // namespace sound
