// The window's controls: the keys that work the machine's inputs, Esc, and the scroll bars. What
// each input does is tested on the machine.
#include <gtest/gtest.h>

#include "layout/window_layout.h"
#include "tests/support/machine.h"

using testing_support::Machine;

namespace {

class Controls : public ::testing::Test {
 protected:
  Controls() : f(m.form()) {}

  void StartReels() {
    for (ReelState& reel : StateOf(f).Reels) {
      reel.Stopped = false;
      reel.StopRequested = false;
      reel.StopPlanned = false;
      reel.SlideLeft = 4;
    }
    StateOf(f).ResultDone = false;
  }

  // A key pressed and released, handled by the window as the player's would be.
  void Key(toolkit::WORD key, toolkit::TShiftState shift = 0) {
    toolkit::InputEvent event;
    event.key = key;
    event.shift = shift;
    event.type = toolkit::InputEvent::Type::KeyDown;
    m.backend().Post(event);
    event.type = toolkit::InputEvent::Type::KeyUp;
    m.backend().Post(event);
    m.app().ProcessMessages();
  }

  bool StopRequested(int r) { return StateOf(f).Reels[r].StopRequested; }

  Machine m;
  TForm1& f;
};

TEST_F(Controls, TheStopKeysPressTheirReelsButtons) {
  const toolkit::WORD keys[3] = {'B', 'N', 'M'};
  for (int r = 0; r < 3; ++r) {
    StartReels();
    StateOf(f).SymbolTicks = 11;
    Key(keys[r], toolkit::ssShift);
    for (int other = 0; other < 3; ++other) EXPECT_EQ(StopRequested(other), other == r) << "key " << char(keys[r]);
  }
}

TEST_F(Controls, TheVKeyWorksTheDataButton) {
  Key('V');
  EXPECT_EQ(f.Width(), layout::kOuterWidthWide);
  Key('V');
  EXPECT_EQ(f.Width(), layout::kOuterWidthNarrow);
}

TEST_F(Controls, EscClosesTheWindow) {
  Key(toolkit::VK_ESCAPE);
  EXPECT_TRUE(f.Closed());
  EXPECT_TRUE(m.app().Terminated());
}

TEST_F(Controls, SpacePullsTheLever) {
  StateOf(f).SymbolTicks = 13;
  Key(toolkit::VK_SPACE);
  EXPECT_FALSE(StateOf(f).ResultDone);
  EXPECT_EQ(StateOf(f).Credits, 357);
  EXPECT_FALSE(StateOf(f).Reels[0].Stopped);
}

// The form sees keys first but leaves them to the focused scroll bar.
TEST_F(Controls, ArrowKeysStillMoveTheFocusedScrollBar) {
  Key(toolkit::VK_RIGHT);
  EXPECT_EQ(StateOf(f).SpeedLevel, 3);
  EXPECT_EQ(f.Label1->Caption, "3");
  Key('B');
  EXPECT_EQ(f.ScrollBar1->Position(), 3);
}

TEST_F(Controls, TheScrollBarsSetSpeedAndSkip) {
  f.ScrollBar1->SetPosition(99);
  EXPECT_EQ(StateOf(f).SpeedLevel, 99);
  EXPECT_EQ(f.Label1->Caption, "99");
  f.ScrollBar2->SetPosition(0);
  EXPECT_EQ(StateOf(f).SkipLevel, 0);
  EXPECT_EQ(f.Label2->Caption, "0");
}

}  // namespace
