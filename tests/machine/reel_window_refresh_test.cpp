// The machine's reel windows: each reel's window is read at that reel's own position.
#include <gtest/gtest.h>

#include <array>

#include "machine/reel_window.h"
#include "tests/support/quiet_machine.h"

TEST(ReelWindowRefresh, ReadsEachReelAtItsOwnPosition) {
  testing_support::QuietMachine m;
  SlotMachine& f = m.machine();
  StateOf(f).Reels[0].Position = 1008;
  StateOf(f).Reels[1].Position = 48;
  StateOf(f).Reels[2].Position = 1055;
  ProceduresOf(f).RefreshReelWindow();
  EXPECT_EQ(StateOf(f).ReelWindow[0], reel_window::WindowAt(0, 1008));
  EXPECT_EQ(StateOf(f).ReelWindow[1], reel_window::WindowAt(1, 48));
  EXPECT_EQ(StateOf(f).ReelWindow[2], reel_window::WindowAt(2, 1008));
}

// A frame in which a reel moves reads every reel's window at the position the frame starts from,
// whether the window changed since the last frame or not, and for a reel at rest too.
TEST(ReelWindowRefresh, EachMovingFrameReadsTheWindowsAtItsStartingPositions) {
  for (const int skip : {0, 3, 7, 10}) {
    testing_support::QuietMachine m;
    SlotMachine& f = m.machine();
    f.SetSkip(skip);
    StateOf(f).Reels[0].Stopped = StateOf(f).Reels[2].Stopped = false;
    StateOf(f).Reels[1].Position = 480;
    for (int frame = 0; frame < 150; ++frame) {
      const std::array<int, 3> start = {StateOf(f).Reels[0].Position, StateOf(f).Reels[1].Position,
                                        StateOf(f).Reels[2].Position};
      f.RunFrame();
      for (int r = 0; r < 3; ++r)
        ASSERT_EQ(StateOf(f).ReelWindow[r], reel_window::WindowAt(r, start[r]))
            << "Skip " << skip << ", frame " << frame << ", reel " << r << " at " << start[r];
    }
  }
}
