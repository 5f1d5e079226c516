// The player's controls: keys, stop buttons, the data button and the scroll bars.
#include <gtest/gtest.h>

#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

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

  // The sheet position a paint box's pixel came from.
  bool BoxShows(TPaintBox* box, sheet::Picture picture) {
    int x = 0, y = 0;
    if (!testing_support::SheetPosition(box->Canvas().Pixel(5, 5), x, y)) return false;
    const sheet::Box& from = sheet::BoxOf(picture);
    return x == from.left + 5 && y == from.top + 5;
  }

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

struct PressCase {
  const char* what;
  int symbol_ticks;
  bool reel_stopped;
  int other_requested;  // -1: none
  bool accepted;
};

TEST_F(Controls, AStopPressIsTakenOnlyWhenTheMachineIsReady) {
  const PressCase cases[] = {
      {"ready", 11, false, -1, true},
      {"buttons lit but not yet ready", 10, false, -1, false},
      {"just after the lever", 0, false, -1, false},
      {"the reel already rests", 11, true, -1, false},
      {"another reel still slides", 11, false, 2, false},
  };
  for (const PressCase& c : cases) {
    StartReels();
    StateOf(f).SymbolTicks = c.symbol_ticks;
    StateOf(f).Reels[0].Stopped = c.reel_stopped;
    if (c.other_requested >= 0) StateOf(f).Reels[c.other_requested].StopRequested = true;
    f.PaintBox4MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(StopRequested(0), c.accepted) << c.what;
    EXPECT_EQ(StateOf(f).SymbolTicks, c.accepted ? 5 : c.symbol_ticks) << c.what;
  }
}

TEST_F(Controls, APressDarkensAllThreeButtons) {
  StartReels();
  for (TPaintBox* box : f.StopButtonBoxes) box->Canvas().Draw(0, 0, *f.StopButtonLitImage);
  StateOf(f).SymbolTicks = 11;
  f.PaintBox5MouseDown(&f, TMouseButton::mbRight, 0, 3, 4);
  ASSERT_TRUE(StopRequested(1));
  for (TPaintBox* box : f.StopButtonBoxes) EXPECT_TRUE(BoxShows(box, sheet::Picture::StopButton));
}

TEST_F(Controls, TheDataButtonWidensAndNarrowsTheWindowOnPress) {
  f.PaintBox8MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0);
  EXPECT_EQ(f.Width(), layout::kOuterWidthWide);
  EXPECT_TRUE(StateOf(f).DataPanelShown);
  EXPECT_TRUE(BoxShows(f.PaintBox8, sheet::Picture::DataButtonPressed));
  EXPECT_EQ(m.backend().ClientWidth(), 483);
  f.PaintBox8MouseUp(&f, TMouseButton::mbLeft, 0, 0, 0);
  EXPECT_EQ(f.Width(), layout::kOuterWidthWide);
  EXPECT_TRUE(BoxShows(f.PaintBox8, sheet::Picture::DataButton));
  f.PaintBox8MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0);
  EXPECT_EQ(f.Width(), layout::kOuterWidthNarrow);
  EXPECT_FALSE(StateOf(f).DataPanelShown);
}

TEST_F(Controls, TheVKeyWorksTheDataButton) {
  Key('V');
  EXPECT_EQ(f.Width(), layout::kOuterWidthWide);
  Key('V');
  EXPECT_EQ(f.Width(), layout::kOuterWidthNarrow);
}

TEST_F(Controls, QAndWToggleTheHeldBonusesOutsideABonusOnly) {
  Key('Q');
  EXPECT_TRUE(StateOf(f).Flags.big);
  Key('Q');
  EXPECT_FALSE(StateOf(f).Flags.big);
  Key('W', toolkit::ssShift);
  EXPECT_TRUE(StateOf(f).Flags.reg);
  StateOf(f).Bonus.reg_active = true;
  Key('W');
  Key('Q');
  EXPECT_TRUE(StateOf(f).Flags.reg);
  EXPECT_FALSE(StateOf(f).Flags.big);
  StateOf(f).Bonus.reg_active = false;
  StateOf(f).Bonus.big_active = true;
  Key('W');
  EXPECT_TRUE(StateOf(f).Flags.reg);
}

TEST_F(Controls, ATogglesAutoModeAndItsLabel) {
  Key('A');
  EXPECT_TRUE(StateOf(f).AutoMode);
  EXPECT_EQ(f.Label56->Caption, "AUTO MODE");
  Key('A');
  EXPECT_FALSE(StateOf(f).AutoMode);
  EXPECT_EQ(f.Label56->Caption, "         ");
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
