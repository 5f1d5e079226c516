// The machine's start: the initial state, and what it shows of it.
#include <gtest/gtest.h>

#include <array>

#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

TEST(MachineStart, SetsTheInitialState) {
  RecordingMachine m;
  MachineState& s = m.state();
  EXPECT_EQ(s.Credits, 360);
  EXPECT_EQ(s.SkipLevel, 7);
  EXPECT_EQ(s.SpeedLevel, 2);
  EXPECT_EQ(s.ReelStep, 12);
  EXPECT_EQ(s.StepFrames, 1);
  EXPECT_TRUE(s.ResultDone);
  EXPECT_TRUE(s.LineFlashOn);
  EXPECT_EQ(s.LastPayout, 0);
  for (const ReelState& reel : s.Reels) {
    EXPECT_EQ(reel.Position, 1008);
    // This is only the starting value; a reel that has come to rest after a stop holds -1.
    EXPECT_EQ(reel.SlideLeft, 4);
    EXPECT_TRUE(reel.Stopped);
    EXPECT_FALSE(reel.StopRequested);
  }
  // The cells run reel by reel, top to bottom, so 1, 4 and 7 are the centre row.
  EXPECT_EQ(s.WinCells, (std::array<bool, 9>{false, true, false, false, true, false, false, true, false}));
  // The first draw after seeding.
  RandomGenerator g;
  // A second generator with the machine's seed repeats its first draw, so any draw added before
  // the lottery's would break this check.
  g.Seed(1);
  EXPECT_EQ(s.LotteryValue, g.RandomInt(240));
  EXPECT_FALSE(s.DataPanelShown) << "the window opens narrow";
}

}  // namespace
