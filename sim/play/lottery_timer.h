#pragma once
// The 10 ms lottery timer on the virtual clock. As in the window, it ticks when input is let through
// a period or more after its last tick. A wait lets input through at every tick it reaches, so over
// a wait the timer ticks once a period; a pause lets nothing through, and the next look after it
// ticks late, and counts its periods from there. The host and the perfect player's look-ahead both
// count the ticks here, so that the generator's draws stay where the window makes them.
#include <cstdint>

namespace sim {

class LotteryTimer {
 public:
  static constexpr uint32_t kPeriod = 10;

  explicit LotteryTimer(uint32_t start) : last_tick_(start) {}
  uint32_t LastTick() const { return last_tick_; }
  // When a wait would next let the timer tick.
  uint32_t NextTick() const { return last_tick_ + kPeriod; }

  // Input let through at `now`: whether the timer ticks.
  bool TickAt(uint32_t now) {
    if (now - last_tick_ < kPeriod) return false;
    last_tick_ = now;
    return true;
  }

  // A wait from now on that lets input through at every tick up to `time`, and at `time` itself:
  // the ticks it makes.
  uint32_t WaitThrough(uint32_t time) {
    const auto ticks = static_cast<uint32_t>(TicksWithin(time - last_tick_));
    last_tick_ += ticks * kPeriod;
    return ticks;
  }

  // `times` looks, `ms` apart, the first at `now`: the ticks they make.
  uint32_t LooksApart(uint32_t now, int times, uint32_t ms) {
    if (times <= 0) return 0;
    // The first look that ticks, then every look a period or more after it. Looks a millisecond
    // apart, the payout count's, are counted without a division.
    const uint32_t since = now - last_tick_;
    const uint32_t wait = since >= kPeriod ? 0 : kPeriod - since;
    const uint32_t first = ms == 1 ? wait : ms == 0 ? (wait == 0 ? 0 : UINT32_MAX) : (wait + ms - 1) / ms;
    if (first >= static_cast<uint32_t>(times)) return 0;
    const uint32_t every = ms == 1 ? kPeriod : ms == 0 ? UINT32_MAX : (kPeriod + ms - 1) / ms;
    const uint32_t after_first = static_cast<uint32_t>(times) - 1 - first;
    const uint32_t ticks = 1 + (ms == 1 ? after_first / kPeriod : after_first / every);
    last_tick_ = now + (first + (ticks - 1) * every) * ms;
    return ticks;
  }

  // The ticks of a wait that has run `since_last_tick` milliseconds since the last tick.
  static constexpr long long TicksWithin(long long since_last_tick) { return since_last_tick / kPeriod; }

 private:
  uint32_t last_tick_;
};

}  // namespace sim
