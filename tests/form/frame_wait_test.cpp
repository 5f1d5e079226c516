// The frame loop in the window: its wait on the message queue and the clock, the input and the
// closing of the window that arrive during it. The frame's rules are tested on the machine.
#include <gtest/gtest.h>

#include "tests/support/machine.h"

using testing_support::Machine;

namespace {

// Counts the games the machine starts.
class Recorder : public MachineObserver {
 public:
  void OnLever(const MachineSnapshot&, const LeverEvent&) override { ++levers; }
  int levers = 0;
};

class FrameWait : public ::testing::Test {
 protected:
  FrameWait() : m(MachineConfig{.settings = {.seed = 1}, .asset_dir = {}, .observer = &recorder}), f(m.form()) {}

  uint32_t Now() { return m.clock().Now(); }

  Recorder recorder;
  Machine m;
  TForm1& f;
};

TEST_F(FrameWait, ALateFramePumpsOnceAndEndsWithoutCatchingUp) {
  // A handler that takes 30 ms, run from the frame's first wait.
  toolkit::TTimer slow(f);
  slow.SetInterval(1);
  slow.OnTimer = [&](TObject*) {
    m.clock().Advance(30);
    slow.SetEnabled(false);
  };
  const uint32_t start = Now();
  m.RunFrame();
  EXPECT_EQ(Now() - start, 31u);
  m.RunFrame();
  EXPECT_EQ(Now() - start, 43u);
}

TEST_F(FrameWait, AFrameAcrossTheClockWrapStillLastsItsTime) {
  m.clock().AdvanceTo(0xFFFFFFFAull);
  const uint64_t start = m.clock().Elapsed();
  m.RunFrame();
  EXPECT_EQ(m.clock().Elapsed() - start, 12u);
}

TEST_F(FrameWait, InputIsHandledInsideTheWaitAndSeenByTheNextFrame) {
  m.backend().PostKey('A', Now() + 5);
  m.RunFrame();
  EXPECT_TRUE(StateOf(f).AutoMode);
}

TEST_F(FrameWait, ClosingTheWindowEndsTheWaitAndNoGameStartsAfterIt) {
  StateOf(f).AutoMode = true;
  StateOf(f).SymbolTicks = 20;  // the lever would accept
  m.backend().PostKey(toolkit::VK_ESCAPE, Now() + 5);
  const uint32_t start = Now();
  m.RunFrame();
  EXPECT_TRUE(m.app().Terminated());
  EXPECT_EQ(Now() - start, 5u);
  EXPECT_EQ(recorder.levers, 0);
  EXPECT_EQ(StateOf(f).Credits, 360);
}

}  // namespace
