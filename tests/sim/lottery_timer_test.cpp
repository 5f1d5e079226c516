// The lottery timer's ticks counted at once agree with letting input through look by look, as the
// window does: over waits, over pumps a millisecond or more apart, and with the last tick at any
// distance before them.
#include "sim/play/lottery_timer.h"

#include <gtest/gtest.h>

namespace {

using sim::LotteryTimer;

// The window's way: a look ticks the timer when a period or more has passed since its last tick.
struct LookByLook {
  uint32_t last_tick;
  uint32_t ticks = 0;
  void Look(uint32_t now) {
    if (now - last_tick < LotteryTimer::kPeriod) return;
    last_tick = now;
    ++ticks;
  }
};

// A wait looks at every tick it reaches and at its end.
LookByLook Wait(uint32_t last_tick, uint32_t now, uint32_t until) {
  LookByLook timer{last_tick};
  timer.Look(now);
  for (uint32_t t = now + 1; t <= until; ++t)
    if (t - timer.last_tick >= LotteryTimer::kPeriod || t == until) timer.Look(t);
  return timer;
}

TEST(LotteryTimer, WaitsAndPumpsTickAsLookByLook) {
  // The clock stands near the wrap of its 32 bits in half the cases.
  for (const uint32_t origin : {0u, 0xFFFFFF00u}) {
    for (uint32_t since = 0; since < 25; ++since) {
      const uint32_t last = origin, now = origin + since;
      for (uint32_t span = 0; span < 45; ++span) {
        // A wait through `now + span` looks at `now` first.
        const LookByLook through = Wait(last, now, now + span);
        LotteryTimer timer(last);
        const uint32_t first = timer.TickAt(now) ? 1 : 0;
        EXPECT_EQ(first + timer.WaitThrough(now + span), through.ticks) << since << ' ' << span;
        EXPECT_EQ(timer.LastTick(), through.last_tick) << since << ' ' << span;
      }
      for (const uint32_t ms : {0u, 1u, 3u, 7u, 10u, 14u}) {
        for (int times = 0; times < 30; ++times) {
          LookByLook looks{last};
          for (int i = 0; i < times; ++i) looks.Look(now + static_cast<uint32_t>(i) * ms);
          LotteryTimer timer(last);
          EXPECT_EQ(timer.LooksApart(now, times, ms), looks.ticks) << since << ' ' << ms << ' ' << times;
          EXPECT_EQ(timer.LastTick(), looks.last_tick) << since << ' ' << ms << ' ' << times;
        }
      }
    }
  }
}

}  // namespace
