// The sounds of the bonus transitions and of a replay, with the pauses between them: "Play
// BigFanfare", "Stop JacMusic", "+1300" a pause of that many milliseconds between two of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::HostCall;
using testing_support::RecordingMachine;
using Cues = std::vector<std::string>;

namespace {

// Each test plays games on one recording machine and compares the cues that Take() returns, so a
// Take() whose result is dropped just discards the set-up's sounds.
class BonusSounds : public ::testing::Test {
 protected:
  // The cues since the last look, with the pauses between them. Payout medals are left out.
  Cues Take() {
    Cues cues;
    // Holds the time of the last cue kept, so cues at 5000 and 6300 give "+1300" between them.
    // Cues at the same time get no pause entry, and a list never starts with one.
    uint32_t last_time = 0;
    for (const HostCall& call : m.host().Calls()) {
      const bool cue = call.line.starts_with("Play ") || call.line.starts_with("Stop ");
      // Skipping here leaves last_time alone, so a pause spans any payout medals inside it. The
      // leading space keeps "Play Medal" in the list.
      if (!cue || call.line.ends_with(" PayoutMedal")) continue;
      if (!cues.empty() && call.at != last_time) cues.push_back("+" + std::to_string(call.at - last_time));
      cues.push_back(call.line);
      last_time = call.at;
    }
    m.host().Clear();
    return cues;
  }

  RecordingMachine m;
  // Bound to m's state, so m must be declared first.
  MachineState& s = m.state();
};

TEST_F(BonusSounds, ABigWithAJacSeries) {
  s.Flags.big = true;
  Play(m, BigLine());
  EXPECT_EQ(Take(), (Cues{"Play BigFanfare", "+1300", "Play BigMusic"}));
  Play(m, ReplayLine());
  EXPECT_EQ(Take(), (Cues{"Stop BigMusic", "Play BonusFanfare", "+700", "Play JacMusic"}));
  for (int win = 0; win < 7; ++win) Play(m, JacWin());
  EXPECT_EQ(Take(), Cues{});
  Play(m, JacWin());
  EXPECT_EQ(Take(), (Cues{"Stop JacMusic", "+60", "Play BigMusic"}));
}

TEST_F(BonusSounds, TheBigEndsWithItsLastSeries) {
  s.Flags.big = true;
  Play(m, BigLine());
  // Makes the coming series the last one, so its eighth win stops JacMusic without starting
  // BigMusic again.
  s.Bonus.jac_ins_left = 1;
  Play(m, ReplayLine());
  for (int win = 0; win < 7; ++win) Play(m, JacWin());
  Take();
  Play(m, JacWin());
  EXPECT_EQ(Take(), (Cues{"Stop JacMusic"}));
}

TEST_F(BonusSounds, AJacInInTheThirtiethGameLeavesNoMusicPlaying) {
  s.Flags.big = true;
  Play(m, BigLine());
  // Twenty-nine games without a win, so the replay line below falls in the thirtieth.
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  Take();
  Play(m, ReplayLine());
  EXPECT_EQ(Take(),
            (Cues{"Stop BigMusic", "Play BonusFanfare", "+700", "Play JacMusic", "Stop JacMusic", "Stop BigMusic"}));
}

TEST_F(BonusSounds, TheBigEndsByItsCount) {
  s.Flags.big = true;
  Play(m, BigLine());
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  Take();
  Play(m, NoWin());
  EXPECT_EQ(Take(), (Cues{"Stop JacMusic", "Stop BigMusic"}));
}

TEST_F(BonusSounds, ARegAndItsEnd) {
  s.Flags.reg = true;
  Play(m, RegLine());
  EXPECT_EQ(Take(), (Cues{"Play BonusFanfare", "+700", "Play JacMusic"}));
  // Eleven games pass silently; the twelfth ends the REG, even without a win.
  for (int game = 0; game < 11; ++game) Play(m, NoWin());
  EXPECT_EQ(Take(), Cues{});
  Play(m, NoWin());
  EXPECT_EQ(Take(), (Cues{"Stop JacMusic"}));
}

TEST_F(BonusSounds, AReplay) {
  Play(m, ReplayLine());
  EXPECT_EQ(Take(), (Cues{"Play ReplayJingle", "+800", "Play Medal", "+150", "Play Medal", "+150", "Play Medal"}));
}

}  // namespace
