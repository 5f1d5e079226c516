#pragma once
// Keeps a mix of several sounds inside the sample range without clipping. Sounds are added at
// their full level, so one sound alone comes out exactly as written; only when the sum would pass
// the ceiling is the gain lowered, at once for that peak, and then let back up slowly, so the
// loudest moments of the game (a fanfare over the music with medal ticks) are turned down rather
// than cut off.
#include <cstddef>
#include <vector>

namespace sound {

class MixLimiter {
 public:
  // ceiling: the largest magnitude let through (1 is full scale); release_frames: how many frames
  // the gain takes to recover most of the way (to within 1/e) after a peak.
  MixLimiter(float ceiling, double release_frames);

  // Limits interleaved frames in place; every channel of a frame gets the same gain.
  void Process(std::vector<float>& samples, int channels);

  float Gain() const { return gain_; }

 private:
  float ceiling_;
  float release_;  // the share of the distance to unity gain recovered per frame
  float gain_ = 1.0f;
};

}  // namespace sound
