// The player's controls as inputs of the machine: the stop buttons, the data button and the
// toggles, when each is taken and what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/machine/spinning_reels.h"
#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

class Controls : public ::testing::Test {
 protected:
  // Called again for each case, since an accepted press leaves a stop request that would make the
  // following ones fail.
  void StartReels() { SetReelsSpinning(s); }

  bool StopRequested(int r) { return s.Reels[r].StopRequested; }

  RecordingMachine m;
  MachineState& s = m.state();
};

// Each refused row breaks one condition and keeps the others ready, so a failure points at the
// condition that no longer holds.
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
    s.SymbolTicks = c.symbol_ticks;
    s.Reels[0].Stopped = c.reel_stopped;
    // A stop still requested on reel 2 blocks reel 0, because only one reel may be stopping at a
    // time.
    if (c.other_requested >= 0) s.Reels[c.other_requested].StopRequested = true;
    m.host().Clear();
    m.machine().Press(Input::Stop1);
    EXPECT_EQ(StopRequested(0), c.accepted) << c.what;
    // Readiness lies between 10, refused, and 11, taken. An accepted press sets the count to 5, so
    // the next needs six more ticks, while a refused press must leave the count alone.
    EXPECT_EQ(s.SymbolTicks, c.accepted ? 5 : c.symbol_ticks) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(m.host().Lines(), std::vector<std::string>{}) << c.what << ": nothing shown";
    }
  }
}

TEST_F(Controls, APressDarkensAllThreeButtons) {
  StartReels();
  // The buttons are lit by hand, so that the dark buttons checked below can only come from the
  // press.
  for (int r = 0; r < 3; ++r) m.host().ShowControl(StopButtonOf(r), true);
  s.SymbolTicks = 11;
  m.machine().Press(Input::Stop2);
  ASSERT_TRUE(StopRequested(1));
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(m.host().Active(StopButtonOf(r))) << "button " << r;
}

TEST_F(Controls, TheDataButtonWidensAndNarrowsTheWindowOnPress) {
  m.host().Clear();
  m.machine().Press(Input::DataPanel);
  EXPECT_EQ(m.host().Lines("ShowReadout DataPanel").size(), 1u);
  EXPECT_TRUE(m.host().StateShown(Readout::DataPanel)->DataPanelShown);
  EXPECT_TRUE(s.DataPanelShown);
  EXPECT_TRUE(m.host().Active(Control::DataButton));
  m.machine().ReleaseDataButton();
  // The record has not been cleared since the press, so a count of one still means that the
  // release drew no panel.
  EXPECT_EQ(m.host().Lines("ShowReadout DataPanel").size(), 1u) << "the release leaves the panel";
  EXPECT_FALSE(m.host().Active(Control::DataButton));
  m.machine().Press(Input::DataPanel);
  // The host's last drawn state is checked as well as the machine's, which catches a panel that
  // changed without being redrawn.
  EXPECT_FALSE(m.host().StateShown(Readout::DataPanel)->DataPanelShown);
  EXPECT_FALSE(s.DataPanelShown);
}

TEST_F(Controls, QAndWToggleTheHeldBonusesOutsideABonusOnly) {
  m.machine().Press(Input::BigFlagKey);
  EXPECT_TRUE(s.Flags.big);
  m.machine().Press(Input::BigFlagKey);
  EXPECT_FALSE(s.Flags.big);
  m.machine().Press(Input::RegFlagKey);
  EXPECT_TRUE(s.Flags.reg);
  // The REG flag is left set and the BIG flag clear, so the two refused presses are tested against
  // both values: neither a set flag is dropped nor a clear one raised.
  s.Bonus.reg_active = true;
  m.machine().Press(Input::RegFlagKey);
  m.machine().Press(Input::BigFlagKey);
  EXPECT_TRUE(s.Flags.reg);
  EXPECT_FALSE(s.Flags.big);
  // The REG is switched off before the BIG is switched on, so that the last refusal rests on the
  // BIG alone.
  s.Bonus.reg_active = false;
  s.Bonus.big_active = true;
  m.machine().Press(Input::RegFlagKey);
  EXPECT_TRUE(s.Flags.reg);
}

TEST_F(Controls, ATogglesAutoModeAndItsLabel) {
  m.machine().Press(Input::AutoMode);
  EXPECT_TRUE(s.AutoMode);
  // The drawn state must already hold the new value, so the label has to be shown after the mode
  // is flipped, not before.
  EXPECT_TRUE(m.host().StateShown(Readout::AutoMode)->AutoMode);
  m.machine().Press(Input::AutoMode);
  EXPECT_FALSE(s.AutoMode);
  EXPECT_FALSE(m.host().StateShown(Readout::AutoMode)->AutoMode);
}

}  // namespace
