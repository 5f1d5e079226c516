#pragma once
// Generator states chosen so that the next draw comes out as a test wants it.
#include <cstdint>

#include "machine/random.h"

namespace forced_draws {

// A state whose next RandomInt(n) returns x, for any n > x.
constexpr uint64_t StateDrawing(uint32_t x) {
  const uint64_t next = static_cast<uint64_t>(x) << 32;
  return (next - 1) * RandomGenerator::kInverseMultiplier;
}

// The state after `draws` more draws from `state`.
inline uint64_t StateAfter(uint64_t state, int draws) {
  RandomGenerator g;
  g.SetState(state);
  for (int i = 0; i < draws; ++i) g.RandomInt(1);
  return g.State();
}

}  // namespace forced_draws
