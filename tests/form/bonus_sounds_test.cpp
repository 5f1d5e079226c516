// The sounds of the bonus transitions and of a replay, with the pauses between them, on the
// recording sound system: "w02 ▶" a Play of DSBuffer2, "w09 ■" a Stop of DSBuffer9, "+1300" a pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/recording_sound_device.h"
#include "tests/form/result_fixture.h"
#include "tests/sound/sound_fixture.h"

using namespace result_fixture;
using testing_support::Machine;
using Cues = std::vector<std::string>;

namespace {

class BonusSounds : public ::testing::Test {
 protected:
  Machine& m() { return *machine_; }
  TForm1& f() { return machine_->form(); }

  // The cues since the last look, with the pauses between them. A Play that restarts its sound
  // stops the buffer first; that stop belongs to the Play. Payout medals ("w07") are left out.
  Cues Take() {
    Cues cues;
    const std::vector<platform::SoundCall>& calls = system_.Calls();
    uint32_t last_time = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      const platform::SoundCall& c = calls[i];
      if (c.label.empty() || c.label == "primary" || c.label.starts_with("w07")) continue;
      const bool part_of_play = i > 0 && calls[i - 1].operation == "GetStatus" && calls[i - 1].buffer == c.buffer;
      std::string cue;
      if (c.operation == "Play") cue = c.label.substr(0, 3) + " ▶";
      if (c.operation == "Stop" && !part_of_play) cue = c.label.substr(0, 3) + " ■";
      if (cue.empty()) continue;
      if (!cues.empty() && c.time != last_time) cues.push_back("+" + std::to_string(c.time - last_time));
      cues.push_back(cue);
      last_time = c.time;
    }
    system_.ClearCalls();
    return cues;
  }

  sound_fixture::RecordedMachine recorded_;
  platform::RecordingSoundSystem& system_ = recorded_.system();
  Machine* machine_ = &recorded_.machine();
};

TEST_F(BonusSounds, ABigWithAJacSeries) {
  StateOf(f()).Flags.big = true;
  Play(m(), BigLine());
  EXPECT_EQ(Take(), (Cues{"w02 ▶", "+1300", "w11 ▶"}));
  Play(m(), ReplayLine());
  EXPECT_EQ(Take(), (Cues{"w11 ■", "w10 ▶", "+700", "w09 ▶"}));
  for (int win = 0; win < 7; ++win) Play(m(), JacWin());
  EXPECT_EQ(Take(), Cues{});
  Play(m(), JacWin());
  EXPECT_EQ(Take(), (Cues{"w09 ■", "+60", "w11 ▶"}));
}

TEST_F(BonusSounds, TheBigEndsWithItsLastSeries) {
  StateOf(f()).Flags.big = true;
  Play(m(), BigLine());
  StateOf(f()).Bonus.jac_ins_left = 1;
  Play(m(), ReplayLine());
  for (int win = 0; win < 7; ++win) Play(m(), JacWin());
  Take();
  Play(m(), JacWin());
  EXPECT_EQ(Take(), (Cues{"w09 ■"}));
}

TEST_F(BonusSounds, AJacInInTheThirtiethGameLeavesNoMusicPlaying) {
  StateOf(f()).Flags.big = true;
  Play(m(), BigLine());
  for (int game = 1; game < 30; ++game) Play(m(), NoWin());
  Take();
  Play(m(), ReplayLine());
  EXPECT_EQ(Take(), (Cues{"w11 ■", "w10 ▶", "+700", "w09 ▶", "w09 ■", "w11 ■"}));
}

TEST_F(BonusSounds, TheBigEndsByItsCount) {
  StateOf(f()).Flags.big = true;
  Play(m(), BigLine());
  for (int game = 1; game < 30; ++game) Play(m(), NoWin());
  Take();
  Play(m(), NoWin());
  EXPECT_EQ(Take(), (Cues{"w09 ■", "w11 ■"}));
}

TEST_F(BonusSounds, ARegAndItsEnd) {
  StateOf(f()).Flags.reg = true;
  Play(m(), RegLine());
  EXPECT_EQ(Take(), (Cues{"w10 ▶", "+700", "w09 ▶"}));
  for (int game = 0; game < 11; ++game) Play(m(), NoWin());
  EXPECT_EQ(Take(), Cues{});
  Play(m(), NoWin());
  EXPECT_EQ(Take(), (Cues{"w09 ■"}));
}

TEST_F(BonusSounds, AReplay) {
  Play(m(), ReplayLine());
  EXPECT_EQ(Take(), (Cues{"w04 ▶", "+800", "w01 ▶", "+150", "w01 ▶", "+150", "w01 ▶"}));
}

}  // namespace
