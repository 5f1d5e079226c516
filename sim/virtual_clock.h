#pragma once
// A run's clock: virtual milliseconds, moved only by the run itself (pauses, waits, frames).
#include <cstdint>

namespace sim {

class VirtualClock {
 public:
  // The machine's millisecond time, which wraps after 49.7 days as the window's does.
  uint32_t Now() const { return static_cast<uint32_t>(elapsed_); }
  // Milliseconds since the run began, without wrapping.
  uint64_t Elapsed() const { return elapsed_; }
  void Advance(uint64_t ms) { elapsed_ += ms; }

 private:
  uint64_t elapsed_ = 0;
};

}  // namespace sim
