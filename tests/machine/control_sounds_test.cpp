// The sounds of the player's controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

using Plays = std::vector<std::string>;

class ControlSounds : public ::testing::Test {
 protected:
  // The cues played since the last look.
  Plays Played() {
    // The lines are copied before Clear empties the record, so each look returns only the cues
    // since the one before.
    Plays plays = m.host().Lines("Play ");
    m.host().Clear();
    return plays;
  }

  RecordingMachine m;
  // This reference is bound to the machine's own state, so the machine has to be declared above
  // it.
  MachineState& s = m.state();
};

// A notice sounds while the count is below the level, and a JAC game adds a notice stop of its
// own. Level 2 with count 1 and 8 JAC wins left therefore gives two; level 1 with count 1 leaves
// only the JAC game's.
TEST_F(ControlSounds, AStopPressSoundsTheNoticeTheJacGameOrAnOrdinaryStop) {
  const struct {
    const char* what;
    int notice_level, notice_count, jac_wins;
    Plays plays;
  } cases[] = {
      {"ordinary stop", 0, 0, 0, {"Play ReelStop"}},
      {"first reel of a notice of one", 1, 0, 0, {"Play NoticeStop"}},
      {"second reel of a notice of one", 1, 1, 0, {"Play ReelStop"}},
      {"JAC game", 0, 0, 8, {"Play NoticeStop"}},
      {"notice in a JAC game", 2, 1, 8, {"Play NoticeStop", "Play NoticeStop"}},
      {"notice used up in a JAC game", 1, 1, 8, {"Play NoticeStop"}},
  };
  for (const auto& c : cases) {
    // Each accepted press leaves a stop requested, which would block the next case's press, so all
    // three reels are released first.
    for (ReelState& reel : s.Reels) {
      reel.Stopped = false;
      reel.StopRequested = false;
    }
    // A press is taken at 11 ticks and lowers the count, so every case has to set it again.
    s.SymbolTicks = 11;
    s.NoticeLevel = c.notice_level;
    s.NoticeCount = c.notice_count;
    s.Bonus.jac_wins_left = c.jac_wins;
    m.host().Clear();
    m.machine().Press(Input::Stop3);
    EXPECT_EQ(Played(), c.plays) << c.what;
  }
}

TEST_F(ControlSounds, ARefusedStopPressIsSilent) {
  s.Reels[0].Stopped = true;
  // The tick count is at its ready value, so it cannot be what refuses the press; the resting reel
  // is.
  s.SymbolTicks = 11;
  m.host().Clear();
  m.machine().Press(Input::Stop1);
  EXPECT_EQ(Played(), Plays{});
}

TEST_F(ControlSounds, TheDataButtonSoundsOnEveryPressOnly) {
  m.host().Clear();
  for (int i = 0; i < 2; ++i) {
    m.machine().Press(Input::DataPanel);
    // Two presses with a release after each give exactly two cues, so a release adds none.
    m.machine().ReleaseDataButton();
  }
  EXPECT_EQ(Played(), (Plays{"Play DataButton", "Play DataButton"}));
}

TEST_F(ControlSounds, TogglesSoundUnlessABonusRefusesThem) {
  m.host().Clear();
  m.machine().Press(Input::BigFlagKey);
  m.machine().Press(Input::RegFlagKey);
  m.machine().Press(Input::AutoMode);
  EXPECT_EQ(Played(), (Plays{"Play Toggle", "Play Toggle", "Play Toggle"}));
  // The flags are set directly, and the look above has cleared the earlier toggles, so an empty
  // list here means both keys were refused in silence.
  s.Bonus.big_active = true;
  m.machine().Press(Input::BigFlagKey);
  m.machine().Press(Input::RegFlagKey);
  EXPECT_EQ(Played(), Plays{});
}

}  // namespace
