/*
 * Counts real time from the clock's construction on the steady clock, so setting the system's time
 * does not move the readings.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RealClock::RealClock() : origin_ns_(SteadyNanoseconds()) {}

// The division drops the fraction: 1,999,999 ns after construction still reads 1.
uint32_t RealClock::Now() const { return static_cast<uint32_t>((SteadyNanoseconds() - origin_ns_) / 1000000); }

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
