// The sound cues of whole games: which cue plays or stops, in which order, at each event of the
// game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;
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
  // The cues since the last look: "Play Lever", "Stop JacMusic".
  Cues Take() {
    Cues cues;
    for (const std::string& line : m.host().Lines())
      if (line.starts_with("Play ") || line.starts_with("Stop ")) cues.push_back(line);
    m.host().Clear();
    return cues;
  }

  // Pulls the lever as soon as it is taken, then lets `after_lever` change the drawn roles.
  void PullLever(const std::function<void(MachineState&)>& after_lever = {}) {
    for (int i = 0; i < 5000 && s.Reels[0].Stopped; ++i) {
      m.machine().Press(Input::Lever);
      if (s.Reels[0].Stopped) m.machine().RunFrame();
    }
    ASSERT_FALSE(s.Reels[0].Stopped) << "the lever was never taken";
    if (after_lever) after_lever(s);
  }

  // Presses the stops left to right, each as soon as it is taken, until the result is settled;
  // then one more frame for the bonus ends.
  void StopReels() {
    auto settled = [&] { return s.AllReelsStopped() && s.ResultDone; };
    for (int i = 0; i < 5000 && !settled(); ++i) {
      for (int r = 0; r < 3; ++r) {
        if (s.Reels[r].Stopped || s.Reels[r].StopRequested) continue;
        m.machine().Press(StopInput(r));
        break;
      }
      m.machine().RunFrame();
    }
    ASSERT_TRUE(settled()) << "the game never ended";
    m.machine().RunFrame();
  }

  // A game whose roles are replaced by `roles` after the lever; returns the medals paid.
  int PlayGame(const std::function<void(MachineState&)>& roles) {
    const int credits = s.Credits;
    const bool replay = s.ReplayWon;
    const int bet = replay ? 0 : (s.Bonus.jac_wins_left > 0 ? 1 : 3);
    last_bet_ = bet;
    PullLever(roles);
    StopReels();
    return s.Credits - (credits - bet);
  }

  // The stop sounds of a game with this notice level: notices first, then ordinary stops.
  static Cues StopSounds(int notice_level) {
    return Times(notice_level, "Play NoticeStop") + Times(3 - notice_level, "Play ReelStop");
  }

  RecordingMachine m;
  MachineState& s = m.state();
  int last_bet_ = 0;  // the medals bet by the last game
};

void NoRoles(MachineState& g) { g.Flags = {}; }

TEST_F(SoundCues, AnOrdinaryGame) {
  int notice = 0;
  const int paid = PlayGame([&](MachineState& g) {
    NoRoles(g);
    g.NoticeLevel = 2;  // two notices this game: the first two stops sound them
    notice = g.NoticeLevel;
  });
  EXPECT_EQ(Take(), Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(notice) + Times(paid, "Play PayoutMedal"));
  EXPECT_FALSE(s.ReplayWon);
}

TEST_F(SoundCues, AGameThatWinsItsRolePaysMedalByMedal) {
  const int paid = PlayGame([](MachineState& g) {
    NoRoles(g);
    g.Flags.pay8 = true;
    g.NoticeLevel = 0;
  });
  EXPECT_GT(paid, 0);
  EXPECT_EQ(Take(), Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(0) + Times(paid, "Play PayoutMedal"));
}

TEST_F(SoundCues, AReplaySoundsItsBetThenTheNextLeverTakesNone) {
  PlayGame([](MachineState& g) {
    NoRoles(g);
    g.Flags.replay = true;
    g.NoticeLevel = 0;
  });
  ASSERT_TRUE(s.ReplayWon);
  const std::vector<testing_support::HostCall> calls = m.host().Calls();
  EXPECT_EQ(Take(), Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(0) + Cues{"Play ReplayJingle"} +
                        Times(3, "Play Medal"));
  // The replay jingle, an 800 ms pause, then the three bet sounds 150 ms apart.
  std::vector<uint32_t> times;
  for (const testing_support::HostCall& c : calls)
    if (c.line == "Play ReplayJingle" || c.line == "Play Medal") times.push_back(c.at);
  ASSERT_EQ(times.size(), 7u);
  EXPECT_EQ(times[4] - times[3], 800u);
  EXPECT_EQ(times[5] - times[4], 150u);
  EXPECT_EQ(times[6] - times[5], 150u);

  PlayGame(NoRoles);
  Cues next = Take();
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front(), "Play Lever") << "a replay game takes no bet";
}

TEST_F(SoundCues, ABigStartThenAJacInThenTheJacGames) {
  // Hold the BIG until it lines up.
  int paid = 0;
  for (int game = 0; game < 60 && !s.Bonus.big_active; ++game) {
    Take();
    paid = PlayGame([](MachineState& g) {
      NoRoles(g);
      g.Flags.big = true;
      g.NoticeLevel = 0;
    });
  }
  ASSERT_TRUE(s.Bonus.big_active) << "the BIG never lined up";
  const Cues big_start = {"Play BigFanfare", "Play BigMusic"};
  EXPECT_EQ(Take(),
            Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(0) + Times(paid, "Play PayoutMedal") + big_start);

  // A replay in the BIG is a JAC-in: the BIG music stops, the fanfare, then the JAC music.
  for (int game = 0; game < 60 && s.Bonus.jac_wins_left == 0 && s.Bonus.big_active; ++game) {
    Take();
    paid = PlayGame([](MachineState& g) {
      NoRoles(g);
      g.Flags.replay = true;
      g.NoticeLevel = 0;
    });
  }
  ASSERT_GT(s.Bonus.jac_wins_left, 0) << "no JAC-in";
  const Cues jac_in = {"Stop BigMusic", "Play BonusFanfare", "Play JacMusic"};
  EXPECT_EQ(Take(),
            Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(0) + Times(paid, "Play PayoutMedal") + jac_in);

  // The JAC games: the first follows the JAC-in's replay and takes no bet, the next ones bet one
  // medal; every stop sounds the notice stop.
  for (int game = 0; game < 2 && s.Bonus.jac_wins_left > 0; ++game) {
    const bool after_replay = s.ReplayWon;
    paid = PlayGame([](MachineState& g) { g.NoticeLevel = 0; });
    EXPECT_EQ(last_bet_, after_replay ? 0 : 1);
    const Cues lever_and_stops = {"Play Lever", "Play NoticeStop", "Play NoticeStop", "Play NoticeStop"};
    EXPECT_EQ(Take(), Times(last_bet_, "Play Medal") + lever_and_stops + Times(paid, "Play PayoutMedal"))
        << "JAC game " << game;
  }

  // The series ends: the JAC music stops and, with JAC-ins left, the BIG music starts again.
  for (int game = 0; game < 20 && s.Bonus.jac_wins_left > 0; ++game) {
    Take();
    PlayGame([](MachineState& g) { g.NoticeLevel = 0; });
  }
  ASSERT_EQ(s.Bonus.jac_wins_left, 0);
  ASSERT_TRUE(s.Bonus.big_active);
  Cues end = Take();
  ASSERT_GE(end.size(), 2u);
  const Cues series_end = {"Stop JacMusic", "Play BigMusic"};
  EXPECT_EQ(Cues(end.end() - 2, end.end()), series_end);
}

TEST_F(SoundCues, ARegThenItsEnd) {
  int paid = 0;
  for (int game = 0; game < 60 && !s.Bonus.reg_active; ++game) {
    Take();
    paid = PlayGame([](MachineState& g) {
      NoRoles(g);
      g.Flags.reg = true;
      g.NoticeLevel = 0;
    });
  }
  ASSERT_TRUE(s.Bonus.reg_active) << "the REG never lined up";
  const Cues reg_start = {"Play BonusFanfare", "Play JacMusic"};
  EXPECT_EQ(Take(),
            Times(3, "Play Medal") + Cues{"Play Lever"} + StopSounds(0) + Times(paid, "Play PayoutMedal") + reg_start);
  for (int game = 0; game < 20 && s.Bonus.reg_active; ++game) {
    Take();
    paid = PlayGame([](MachineState& g) { g.NoticeLevel = 0; });
  }
  ASSERT_FALSE(s.Bonus.reg_active);
  const Cues last_jac_game = {"Play Lever", "Play NoticeStop", "Play NoticeStop", "Play NoticeStop"};
  EXPECT_EQ(Take(),
            Times(last_bet_, "Play Medal") + last_jac_game + Times(paid, "Play PayoutMedal") + Cues{"Stop JacMusic"});
}

TEST_F(SoundCues, TheEndOfTheRun) {
  s.Credits = 3;
  const int paid = PlayGame(NoRoles);
  ASSERT_EQ(paid, 0);
  const std::vector<testing_support::HostCall> calls = m.host().Calls();
  const Cues cues = Take();
  const Cues closing = {"Stop JacMusic",     "Stop BigMusic",     "Play BonusFanfare", "Play BonusFanfare",
                        "Play BonusFanfare", "Play BonusFanfare", "Play BonusFanfare", "Stop BonusFanfare"};
  ASSERT_GE(cues.size(), closing.size());
  EXPECT_EQ(Cues(cues.end() - static_cast<long>(closing.size()), cues.end()), closing);
  // Five starts 400 ms apart, and the stop before the message.
  std::vector<uint32_t> times;
  for (const testing_support::HostCall& c : calls)
    if (c.line == "Play BonusFanfare") times.push_back(c.at);
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 400u);
  ASSERT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const testing_support::HostCall& c) { return c.line.starts_with("ShowClosingMessage"); }),
            1);
  EXPECT_TRUE(m.host().Terminated());
}

}  // namespace
