#pragma once
// The one source of chance: a 64-bit linear congruential generator. Every draw of the machine
// (the free-running lottery value, the bonus lotteries, the stop control, the notice flash and the
// payout medals) comes from it, in order.
#include <array>
#include <cstdint>

namespace random_jump {

inline constexpr uint64_t kMultiplier = 0x0000015A00004E35ULL;

// The multiplier's inverse modulo 2^64 (the multiplier is odd), by Newton's iteration: each step
// doubles the number of correct low bits. It steps a state back, to the one before a chosen draw.
inline constexpr uint64_t kInverseMultiplier = [] {
  uint64_t inverse = kMultiplier;
  for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
  return inverse;
}();
static_assert(kInverseMultiplier * kMultiplier == 1);

// `n` draws at once: state * multiplier + increment.
struct Jump {
  uint64_t multiplier = 1, increment = 0;
};

// Composed by squaring: any number of draws costs a few dozen multiplications.
constexpr Jump Composed(uint64_t draws) {
  Jump jump;                                                   // the steps composed so far
  uint64_t step_multiplier = kMultiplier, step_increment = 1;  // 1, 2, 4, ... steps
  for (; draws != 0; draws >>= 1) {
    if (draws & 1) {
      jump.multiplier *= step_multiplier;
      jump.increment = jump.increment * step_multiplier + step_increment;
    }
    step_increment *= step_multiplier + 1;
    step_multiplier *= step_multiplier;
  }
  return jump;
}

// The quiet frames between two events of a game skip a handful of the timer's draws.
inline constexpr auto kShortJumps = [] {
  std::array<Jump, 64> table{};
  for (uint64_t n = 0; n < table.size(); ++n) table[n] = Composed(n);
  return table;
}();

}  // namespace random_jump

class RandomGenerator {
 public:
  static constexpr uint64_t kMultiplier = random_jump::kMultiplier;
  static constexpr uint64_t kInverseMultiplier = random_jump::kInverseMultiplier;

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

  // Moves on as `draws` draws would, whose numbers nobody reads: a few draws from a table, more
  // composed.
  void Discard(uint64_t draws) {
    const random_jump::Jump jump =
        draws < random_jump::kShortJumps.size() ? random_jump::kShortJumps[draws] : random_jump::Composed(draws);
    state_ = state_ * jump.multiplier + jump.increment;
  }

 private:
  uint64_t state_ = 0;
};
