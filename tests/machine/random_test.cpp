// The one source of chance: the draws of the 64-bit linear congruential generator.
#include <gtest/gtest.h>

#include <climits>

#include "machine/random.h"
#include "tests/machine/forced_draws.h"

namespace {

TEST(RandomInt, DrawsTheUpperBitsOfTheNextState) {
  RandomGenerator g;
  g.Seed(1);
  // 1 * 0x15A00004E35 + 1 = 0x15A00004E36: upper 32 bits 0x15A = 346.
  EXPECT_EQ(g.RandomInt(INT_MAX), 346);
  EXPECT_EQ(g.State(), 0x15A00004E36ULL);
  EXPECT_EQ(g.RandomInt(INT_MAX), 13854878);
  // 0xE0AC1588 with the top bit masked off, then taken modulo 240.
  EXPECT_EQ(g.RandomInt(240), 0x60AC1588 % 240);
}

TEST(RandomInt, TenThousandthDrawFromSeedOne) {
  RandomGenerator g;
  g.Seed(1);
  for (int i = 1; i < 10000; ++i) g.RandomInt(2);
  EXPECT_EQ(g.RandomInt(INT_MAX), 766701619);
  EXPECT_EQ(g.State(), 0xADB2F033A3753A31ULL);
}

TEST(RandomInt, SeedingKeepsTheHighHalfZero) {
  RandomGenerator g;
  g.Seed(0xFFFFFFFFu);
  EXPECT_EQ(g.State(), 0xFFFFFFFFULL);
}

TEST(ForcedDraws, StateDrawingGivesTheWantedDraw) {
  for (uint32_t x : {0u, 1u, 5u, 115u, 239u, 279u}) {
    RandomGenerator g;
    g.SetState(forced_draws::StateDrawing(x));
    EXPECT_EQ(g.RandomInt(280), static_cast<int>(x));
  }
}

TEST(RandomDiscard, MovesOnExactlyAsThatManyDraws) {
  for (const uint64_t draws : {0ULL, 1ULL, 2ULL, 3ULL, 15ULL, 16ULL, 63ULL, 64ULL, 1000ULL, 65537ULL}) {
    RandomGenerator drawn, discarded;
    drawn.Seed(20261217);
    discarded.Seed(20261217);
    for (uint64_t i = 0; i < draws; ++i) drawn.RandomInt(240);
    discarded.Discard(draws);
    EXPECT_EQ(discarded.State(), drawn.State()) << draws << " draws";
  }
}

}  // namespace
