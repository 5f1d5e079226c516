// The reel window arithmetic: which symbols stand in and above each reel's window.
#include <gtest/gtest.h>

#include "machine/reel_window.h"

namespace {

std::array<int, 7> CodesOfIndices(int r, std::array<int, 7> indices) {
  std::array<int, 7> codes{};
  for (int k = 0; k < 7; ++k) codes[k] = ReelStrips[r][indices[k]];
  return codes;
}

TEST(ReelWindow, WindowHoldsTheStripFromItsBottomRowUp) {
  using reel_window::WindowAt;
  EXPECT_EQ(WindowAt(0, 1008), CodesOfIndices(0, {1, 0, 20, 19, 18, 17, 16}));
  EXPECT_EQ(WindowAt(1, 48), CodesOfIndices(1, {2, 1, 0, 20, 19, 18, 17}));
  EXPECT_EQ(WindowAt(2, 1055), CodesOfIndices(2, {1, 0, 20, 19, 18, 17, 16}));  // moving: as at 1008
}

TEST(ReelWindow, PositionsWrapAtTheEndsOfTheStrip) {
  using namespace reel_window;
  EXPECT_EQ(MovedPosition(48, 48), 1008);
  EXPECT_EQ(MovedPosition(48, 1), 1055);
  EXPECT_EQ(MovedPosition(60, 12), 48);
  EXPECT_EQ(TopStripIndex(48), 0);
  EXPECT_EQ(BottomStripIndex(48), 2);
  EXPECT_EQ(TopStripIndex(1008), 20);
  EXPECT_EQ(BottomStripIndex(1008), 1);
  EXPECT_EQ(BottomStripIndex(1055), 1);
}

// Between boundaries the window holds what the reel will show at the boundary it reaches next.
TEST(ReelWindow, BetweenBoundariesTheNextBoundaryCounts) {
  using namespace reel_window;
  for (int r = 0; r < 3; ++r)
    for (int position = 48; position <= 1055; ++position) {
      const int next_boundary = position - position % 48;
      ASSERT_EQ(WindowAt(r, position), WindowSymbols(r, next_boundary)) << "reel " << r << " at " << position;
    }
}

}  // namespace
