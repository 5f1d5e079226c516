// The sound cues of whole games, on the recording sound system: which component plays or stops,
// in which order, at each event of the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/recording_sound_device.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;
using Cues = std::vector<std::string>;

namespace {

// n cues of one kind.
Cues Times(int n, const std::string& cue) { return Cues(static_cast<size_t>(std::max(n, 0)), cue); }

Cues operator+(Cues a, const Cues& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class SoundCues : public ::testing::Test {
 protected:
  SoundCues() {
    for (int n = 1; n <= 13; ++n) EXPECT_TRUE(f().DSBuffer(n)->Initialized()) << n;
    system_.ClearCalls();
  }

  TForm1& f() { return machine_->form(); }

  // The cues since the last look: "w05 ▶" for a Play, "w09 ■" for a Stop. A component's Play
  // that restarts its sound stops the buffer first; that stop belongs to the Play.
  Cues Take() {
    Cues cues;
    const std::vector<platform::SoundCall>& calls = system_.Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
      const platform::SoundCall& c = calls[i];
      if (c.label.empty() || c.label == "primary") continue;
      const std::string file = c.label.substr(0, 3);
      if (c.operation == "Play") cues.push_back(file + " ▶");
      const bool part_of_play = i > 0 && calls[i - 1].operation == "GetStatus" && calls[i - 1].buffer == c.buffer;
      if (c.operation == "Stop" && !part_of_play) cues.push_back(file + " ■");
    }
    system_.ClearCalls();
    return cues;
  }

  // Pulls the lever as soon as it is taken, then lets `after_lever` change the drawn roles.
  void PullLever(const std::function<void(TForm1&)>& after_lever = {}) {
    for (int i = 0; i < 5000 && StateOf(f()).Reels[0].Stopped; ++i) {
      f().PaintBox7MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
      if (StateOf(f()).Reels[0].Stopped) machine_->RunFrame();
    }
    ASSERT_FALSE(StateOf(f()).Reels[0].Stopped) << "the lever was never taken";
    if (after_lever) after_lever(f());
  }

  // Presses the stops left to right, each as soon as it is taken, until the result is settled;
  // then one more frame for the bonus ends.
  void StopReels() {
    auto settled = [&] { return f().Machine().AllReelsStopped() && f().Machine().ResultDone; };
    for (int i = 0; i < 5000 && !settled(); ++i) {
      for (int r = 0; r < 3; ++r) {
        if (StateOf(f()).Reels[r].Stopped || StateOf(f()).Reels[r].StopRequested) continue;
        if (r == 0) f().PaintBox4MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
        if (r == 1) f().PaintBox5MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
        if (r == 2) f().PaintBox6MouseDown(&f(), TMouseButton::mbLeft, 0, 0, 0);
        break;
      }
      machine_->RunFrame();
    }
    ASSERT_TRUE(settled()) << "the game never ended";
    machine_->RunFrame();
  }

  // A game whose roles are replaced by `roles` after the lever; returns the medals paid.
  int PlayGame(const std::function<void(TForm1&)>& roles) {
    const int credits = StateOf(f()).Credits;
    const bool replay = StateOf(f()).ReplayWon;
    const int bet = replay ? 0 : (StateOf(f()).Bonus.jac_wins_left > 0 ? 1 : 3);
    last_bet_ = bet;
    PullLever(roles);
    StopReels();
    return StateOf(f()).Credits - (credits - bet);
  }

  // The stop sounds of a game with this notice level: notices first, then ordinary stops.
  static Cues StopSounds(int notice_level) { return Times(notice_level, "w12 ▶") + Times(3 - notice_level, "w06 ▶"); }

  sound_fixture::RecordedMachine recorded_;
  platform::RecordingSoundSystem& system_ = recorded_.system();
  Machine* machine_ = &recorded_.machine();
  int last_bet_ = 0;  // the medals bet by the last game
};

void NoRoles(TForm1& f) { StateOf(f).Flags = {}; }

TEST_F(SoundCues, AnOrdinaryGame) {
  int notice = 0;
  const int paid = PlayGame([&](TForm1& g) {
    NoRoles(g);
    StateOf(g).NoticeLevel = 2;  // two notices this game: the first two stops sound them
    notice = StateOf(g).NoticeLevel;
  });
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(notice) + Times(paid, "w07 ▶"));
  EXPECT_FALSE(StateOf(f()).ReplayWon);
}

TEST_F(SoundCues, AGameThatWinsItsRolePaysMedalByMedal) {
  const int paid = PlayGame([](TForm1& g) {
    NoRoles(g);
    StateOf(g).Flags.pay8 = true;
    StateOf(g).NoticeLevel = 0;
  });
  EXPECT_GT(paid, 0);
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(0) + Times(paid, "w07 ▶"));
}

TEST_F(SoundCues, AReplaySoundsItsBetThenTheNextLeverTakesNone) {
  PlayGame([](TForm1& g) {
    NoRoles(g);
    StateOf(g).Flags.replay = true;
    StateOf(g).NoticeLevel = 0;
  });
  ASSERT_TRUE(StateOf(f()).ReplayWon);
  const std::vector<platform::SoundCall> calls = system_.Calls();
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(0) + Cues{"w04 ▶"} + Times(3, "w01 ▶"));
  // w04, an 800 ms pause, then the three bet sounds 150 ms apart.
  std::vector<uint32_t> times;
  for (const platform::SoundCall& c : calls)
    if (c.operation == "Play" && (c.label == "w04.wav" || c.label == "w01.wav")) times.push_back(c.time);
  ASSERT_EQ(times.size(), 7u);
  EXPECT_EQ(times[4] - times[3], 800u);
  EXPECT_EQ(times[5] - times[4], 150u);
  EXPECT_EQ(times[6] - times[5], 150u);

  PlayGame(NoRoles);
  Cues next = Take();
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front(), "w05 ▶") << "a replay game takes no bet";
}

TEST_F(SoundCues, ABigStartThenAJacInThenTheJacGames) {
  // Hold the BIG until it lines up.
  int paid = 0;
  for (int game = 0; game < 60 && !StateOf(f()).Bonus.big_active; ++game) {
    Take();
    paid = PlayGame([](TForm1& g) {
      NoRoles(g);
      StateOf(g).Flags.big = true;
      StateOf(g).NoticeLevel = 0;
    });
  }
  ASSERT_TRUE(StateOf(f()).Bonus.big_active) << "the BIG never lined up";
  const Cues big_start = {"w02 ▶", "w11 ▶"};
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(0) + Times(paid, "w07 ▶") + big_start);

  // A replay in the BIG is a JAC-in: the BIG music stops, the fanfare, then the JAC music.
  for (int game = 0; game < 60 && StateOf(f()).Bonus.jac_wins_left == 0 && StateOf(f()).Bonus.big_active; ++game) {
    Take();
    paid = PlayGame([](TForm1& g) {
      NoRoles(g);
      StateOf(g).Flags.replay = true;
      StateOf(g).NoticeLevel = 0;
    });
  }
  ASSERT_GT(StateOf(f()).Bonus.jac_wins_left, 0) << "no JAC-in";
  const Cues jac_in = {"w11 ■", "w10 ▶", "w09 ▶"};
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(0) + Times(paid, "w07 ▶") + jac_in);

  // The JAC games: the first follows the JAC-in's replay and takes no bet, the next ones bet one
  // medal; every stop sounds w12.
  for (int game = 0; game < 2 && StateOf(f()).Bonus.jac_wins_left > 0; ++game) {
    const bool after_replay = StateOf(f()).ReplayWon;
    paid = PlayGame([](TForm1& g) { StateOf(g).NoticeLevel = 0; });
    EXPECT_EQ(last_bet_, after_replay ? 0 : 1);
    const Cues lever_and_stops = {"w05 ▶", "w12 ▶", "w12 ▶", "w12 ▶"};
    EXPECT_EQ(Take(), Times(last_bet_, "w01 ▶") + lever_and_stops + Times(paid, "w07 ▶")) << "JAC game " << game;
  }

  // The series ends: the JAC music stops and, with JAC-ins left, the BIG music starts again.
  for (int game = 0; game < 20 && StateOf(f()).Bonus.jac_wins_left > 0; ++game) {
    Take();
    PlayGame([](TForm1& g) { StateOf(g).NoticeLevel = 0; });
  }
  ASSERT_EQ(StateOf(f()).Bonus.jac_wins_left, 0);
  ASSERT_TRUE(StateOf(f()).Bonus.big_active);
  Cues end = Take();
  ASSERT_GE(end.size(), 2u);
  const Cues series_end = {"w09 ■", "w11 ▶"};
  EXPECT_EQ(Cues(end.end() - 2, end.end()), series_end);
}

TEST_F(SoundCues, ARegThenItsEnd) {
  int paid = 0;
  for (int game = 0; game < 60 && !StateOf(f()).Bonus.reg_active; ++game) {
    Take();
    paid = PlayGame([](TForm1& g) {
      NoRoles(g);
      StateOf(g).Flags.reg = true;
      StateOf(g).NoticeLevel = 0;
    });
  }
  ASSERT_TRUE(StateOf(f()).Bonus.reg_active) << "the REG never lined up";
  const Cues reg_start = {"w10 ▶", "w09 ▶"};
  EXPECT_EQ(Take(), Times(3, "w01 ▶") + Cues{"w05 ▶"} + StopSounds(0) + Times(paid, "w07 ▶") + reg_start);
  for (int game = 0; game < 20 && StateOf(f()).Bonus.reg_active; ++game) {
    Take();
    paid = PlayGame([](TForm1& g) { StateOf(g).NoticeLevel = 0; });
  }
  ASSERT_FALSE(StateOf(f()).Bonus.reg_active);
  const Cues last_jac_game = {"w05 ▶", "w12 ▶", "w12 ▶", "w12 ▶"};
  EXPECT_EQ(Take(), Times(last_bet_, "w01 ▶") + last_jac_game + Times(paid, "w07 ▶") + Cues{"w09 ■"});
}

TEST_F(SoundCues, TheEndOfTheRun) {
  StateOf(f()).Credits = 3;
  const int paid = PlayGame(NoRoles);
  ASSERT_EQ(paid, 0);
  const std::vector<platform::SoundCall> calls = system_.Calls();
  const Cues cues = Take();
  const Cues closing = {"w09 ■", "w11 ■", "w10 ▶", "w10 ▶", "w10 ▶", "w10 ▶", "w10 ▶", "w10 ■"};
  ASSERT_GE(cues.size(), closing.size());
  EXPECT_EQ(Cues(cues.end() - static_cast<long>(closing.size()), cues.end()), closing);
  // Five starts 400 ms apart, and the stop before the message.
  std::vector<uint32_t> times;
  for (const platform::SoundCall& c : calls)
    if (c.operation == "Play" && c.label == "w10.wav") times.push_back(c.time);
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 400u);
  ASSERT_EQ(machine_->backend().MessageBoxes().size(), 1u);
  EXPECT_TRUE(f().Closed());
}

}  // namespace
