#pragma once
// The one source of chance: a 64-bit linear congruential generator. Every draw of the machine
// (the free-running lottery value, the bonus lotteries, the stop control, the notice flash and the
// payout medals) comes from it, in order.
#include <cstdint>

class RandomGenerator {
 public:
  static constexpr uint64_t kMultiplier = 0x0000015A00004E35ULL;

  // Seeded with a calendar time in seconds: low 32 bits the time, high 32 bits zero.
  void Seed(uint32_t seconds) { state_ = seconds; }
  void SetState(uint64_t state) { state_ = state; }
  uint64_t State() const { return state_; }

  // 0 .. n-1.
  int RandomInt(int n) {
    state_ = state_ * kMultiplier + 1;
    const uint32_t draw = static_cast<uint32_t>(state_ >> 32) & 0x7FFFFFFFu;
    return static_cast<int>(draw % static_cast<uint32_t>(n));
  }

  // Moves on as `draws` draws would, whose numbers nobody reads: the steps are composed by
  // squaring, so any number of them costs a few dozen multiplications.
  void Discard(uint64_t draws) {
    uint64_t multiplier = 1, increment = 0;                      // the steps composed so far
    uint64_t step_multiplier = kMultiplier, step_increment = 1;  // 1, 2, 4, ... steps
    for (; draws != 0; draws >>= 1) {
      if (draws & 1) {
        multiplier *= step_multiplier;
        increment = increment * step_multiplier + step_increment;
      }
      step_increment *= step_multiplier + 1;
      step_multiplier *= step_multiplier;
    }
    state_ = state_ * multiplier + increment;
  }

 private:
  uint64_t state_ = 0;
};
