#pragma once
// Draws of the machine's generator, enumerated: the generator state from which a chosen draw reads
// a chosen number, so that the machine's own code can be run once for every number a draw can give.
#include <cstdint>
#include <stdexcept>

#include "machine/random.h"

namespace exact {

// The state from which the draw-th draw (1, 2, ...) reads `number` (below 2^31) before any modulus.
constexpr uint64_t StateBeforeDraw(int draw, uint32_t number) {
  uint64_t state = static_cast<uint64_t>(number) << 32;
  for (int i = 0; i < draw; ++i) state = (state - 1) * RandomGenerator::kInverseMultiplier;
  return state;
}

// The draws made between two states of the generator (at most `most`).
inline int DrawsBetween(uint64_t before, uint64_t after, int most = 64) {
  RandomGenerator g;
  g.SetState(before);
  for (int draws = 0; draws <= most; ++draws) {
    if (g.State() == after) return draws;
    g.RandomInt(2);
  }
  throw std::logic_error("more draws than expected");
}

// An arbitrary state to see how many draws a call makes.
inline constexpr uint64_t kProbeState = 0x0123456789ABCDEFULL;

}  // namespace exact
