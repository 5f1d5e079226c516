// The sounds of the player's controls, on the recording sound system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/recording_sound_device.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;

namespace {

using Plays = std::vector<std::string>;

// Each test sets the form's state by hand, calls its event handlers directly and compares the
// files played, in order, with a list. Played() empties the record, so a comparison covers just
// what happened since the one before.
class ControlSounds : public ::testing::Test {
 protected:
  TForm1& f() { return machine_->form(); }

  // The files played since the last look.
  Plays Played() {
    Plays plays;
    for (const platform::SoundCall& call : system_.Calls())
      if (call.operation == "Play") plays.push_back(call.label);
    system_.ClearCalls();
    return plays;
  }

  void Key(toolkit::WORD key) {
    WORD k = key;
    f().FormKeyDown(&f(), k, 0);
    f().FormKeyUp(&f(), k, 0);
  }

  sound_fixture::RecordedMachine recorded_;
  platform::RecordingSoundSystem& system_ = recorded_.system();
  Machine* machine_ = &recorded_.machine();
};

// A notice sounds while NoticeCount is below NoticeLevel, a JAC game while wins are left, and the
// two add up: level 2 and count 1 with 8 wins give w12.wav twice, level 1 and count 1 just once.
// With neither, w06.wav is expected.
TEST_F(ControlSounds, AStopPressSoundsTheNoticeTheJacGameOrAnOrdinaryStop) {
  const struct {
    const char* what;
    int notice_level, notice_count, jac_wins;
    Plays plays;
  } cases[] = {
      {"ordinary stop", 0, 0, 0, {"w06.wav"}},
      {"first reel of a notice of one", 1, 0, 0, {"w12.wav"}},
      {"second reel of a notice of one", 1, 1, 0, {"w06.wav"}},
      {"JAC game", 0, 0, 8, {"w12.wav"}},
      {"notice in a JAC game", 2, 1, 8, {"w12.wav", "w12.wav"}},
      {"notice used up in a JAC game", 1, 1, 8, {"w12.wav"}},
  };
  for (const auto& c : cases) {
    // The cases share one form, so a stop requested by one press must not hold back the next.
    for (ReelState& reel : StateOf(f()).Reels) {
      reel.Stopped = false;
      reel.StopRequested = false;
    }
    StateOf(f()).SymbolTicks = 11;
    StateOf(f()).NoticeLevel = c.notice_level;
    StateOf(f()).NoticeCount = c.notice_count;
    StateOf(f()).Bonus.jac_wins_left = c.jac_wins;
    f().PaintBox6MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(Played(), c.plays) << c.what;
  }
}

TEST_F(ControlSounds, ARefusedStopPressIsSilent) {
  StateOf(f()).Reels[0].Stopped = true;
  StateOf(f()).SymbolTicks = 11;
  f().PaintBox4MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
  EXPECT_EQ(Played(), Plays{});
}

// Key() also sends the release, so a sound on key up would make four entries instead of two.
TEST_F(ControlSounds, TheDataButtonSoundsOnEveryPressOnly) {
  Key('V');
  Key('V');
  EXPECT_EQ(Played(), (Plays{"w08.wav", "w08.wav"}));
}

TEST_F(ControlSounds, TogglesSoundUnlessABonusRefusesThem) {
  Key('Q');
  Key('W');
  Key('A');
  EXPECT_EQ(Played(), (Plays{"w13.wav", "w13.wav", "w13.wav"}));
  // Set directly, so no bonus start sound joins the record.
  StateOf(f()).Bonus.big_active = true;
  Key('Q');
  Key('W');
  EXPECT_EQ(Played(), Plays{});
}

}  // namespace
