// The form's reel windows: each reel's window is read at that reel's own position.
#include <gtest/gtest.h>

#include "machine/reel_window.h"
#include "tests/support/machine.h"

TEST(ReelWindow, RefreshReadsEachReelAtItsOwnPosition) {
  testing_support::Machine m;
  TForm1& f = m.form();
  f.Reels[0].Position = 1008;
  f.Reels[1].Position = 48;
  f.Reels[2].Position = 1055;
  f.RefreshReelWindow();
  EXPECT_EQ(f.ReelWindow[0], reel_window::WindowAt(0, 1008));
  EXPECT_EQ(f.ReelWindow[1], reel_window::WindowAt(1, 48));
  EXPECT_EQ(f.ReelWindow[2], reel_window::WindowAt(2, 1008));
}
