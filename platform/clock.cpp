#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

RealClock& ProcessRealClock() {
  static RealClock clock;
  return clock;
}

thread_local Clock* current_clock = nullptr;
thread_local std::function<void()> before_sleep_hook;

}  // namespace

RealClock::RealClock() : origin_ns_(SteadyNanoseconds()) {}

uint32_t RealClock::Now() {
  return static_cast<uint32_t>((SteadyNanoseconds() - origin_ns_) / 1000000);
}

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Clock& CurrentClock() { return current_clock ? *current_clock : ProcessRealClock(); }

void SetCurrentClock(Clock* clock) { current_clock = clock; }

void SetBeforeSleepHook(std::function<void()> hook) { before_sleep_hook = std::move(hook); }

uint32_t timeGetTime() { return CurrentClock().Now(); }

void Sleep(uint32_t ms) {
  if (before_sleep_hook) before_sleep_hook();
  CurrentClock().Sleep(ms);
}

}  // namespace platform
