// The bonuses played game by game through the frame loop: a BIG with its ordinary games and three
// JAC series, a BIG that ends by its count, a REG; the counters, the history row and the lamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/form/result_fixture.h"

using namespace result_fixture;
using testing_support::Machine;

namespace {

using Events = std::vector<std::string>;

Events Repeat(size_t n, const std::string& event) { return Events(n, event); }
Events With(Events events, const std::string& event) {
  events.push_back(event);
  return events;
}

// A number as a display of `width` cells shows it: right-aligned, leading blanks.
std::string Shown(int value, size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

// A BIG lined up after 57 games without a bonus.
void StartABig(Machine& m) {
  StateOf(m.form()).PlayGames = 57;
  StateOf(m.form()).Flags.big = true;
  Play(m, BigLine());
}

TEST(BigBonus, EndsAfterItsThirdJacSeries) {
  // What the bonus counter shows when a win's payout count first pauses.
  std::string counter_in_payout;
  Recorder recorder;
  Machine m(Observed(recorder));
  TForm1& f = m.form();
  m.app().OnBeforeSleep = [&] {
    if (counter_in_payout.empty()) counter_in_payout = BonusCounter(m);
  };
  StartABig(m);
  EXPECT_EQ(recorder.Take(), (Events{"big_start", "result 15"}));
  EXPECT_TRUE(StateOf(f).Bonus.big_active);
  EXPECT_FALSE(StateOf(f).Flags.big);
  EXPECT_EQ(StateOf(f).BigCount, 1);
  EXPECT_EQ(StateOf(f).Credits, 360 + 15);
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 30);
  EXPECT_EQ(BonusCounter(m), "30");
  EXPECT_EQ(BigLamps(m), "LLL");
  // The lining-up game's medals stay off the new row.
  HistoryLine row = HistoryRowShown(f, 0);
  EXPECT_EQ(row.games, "  57");
  EXPECT_EQ(row.mark, 'B');
  EXPECT_EQ(row.net, "   ");

  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 29);
  EXPECT_EQ(BonusCounter(m), "29");

  int net = 0;
  int big_games = 29;
  const std::string lamps_after_jac_in[3] = {"LLS", "LSS", "SSS"};
  for (int series = 0; series < 3; ++series) {
    Play(m, ReplayLine());
    net += 8;
    big_games -= 1;  // the JAC-in game is an ordinary game of the BIG
    EXPECT_EQ(recorder.Take(), (Events{"jac_in", "result 8"})) << "series " << series;
    EXPECT_EQ(StateOf(f).Bonus.big_games_left, big_games);
    EXPECT_EQ(StateOf(f).Bonus.jac_ins_left, 2 - series);
    EXPECT_EQ(BonusCounter(m), "12");
    EXPECT_EQ(JacLamps(m), "LLLLLLLL");
    EXPECT_EQ(HistoryRowShown(f, 0).net, Shown(net, 3));

    for (int win = 1; win <= 8; ++win) {
      counter_in_payout.clear();
      Play(m, JacWin());
      // The series' games left, the eighth win's too: the series closes after the counter is drawn.
      EXPECT_EQ(counter_in_payout, Shown(12 - win, 2)) << "win " << win << "'s payout count";
      net += 15;
      EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 8 - win);
      EXPECT_EQ(JacLamps(m), std::string(8 - win, 'L') + std::string(win, 'S')) << "win " << win;
      // The payout count shows the JAC-in lamps steady: the one in use spent.
      if (win < 8) {
        EXPECT_EQ(BigLamps(m), lamps_after_jac_in[series]) << "win " << win;
        EXPECT_EQ(BonusCounter(m), Shown(12 - win, 2));
        EXPECT_EQ(StateOf(f).Bonus.big_games_left, big_games) << "JAC games do not count";
      }
    }
    // The series ends with its eighth win, and that JAC game counts as a game of the BIG.
    big_games -= 1;
    EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 0);
    EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 0);
    EXPECT_FALSE(StateOf(f).Bonus.jac_entered);
    EXPECT_EQ(HistoryRowShown(f, 0).net, Shown(net, 3));
    if (series < 2) {
      EXPECT_EQ(recorder.Take(), With(Repeat(8, "result 15"), "jac_end")) << "series " << series;
      EXPECT_TRUE(StateOf(f).Bonus.big_active);
      EXPECT_EQ(StateOf(f).Bonus.big_games_left, big_games);
      EXPECT_EQ(BonusCounter(m), Shown(big_games, 2));
      EXPECT_EQ(CellLooks(m), "LLLLLLLLL");
    }
  }
  // The third series ends the BIG, whatever games it had left.
  EXPECT_EQ(recorder.Take(), With(Repeat(8, "result 15"), "big_end"));
  EXPECT_FALSE(StateOf(f).Bonus.big_active);
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 0);
  EXPECT_EQ(BonusCounter(m), "  ");
  EXPECT_EQ(BigLamps(m), "SSS");
  EXPECT_EQ(JacLamps(m), "SSSSSSSS");
  EXPECT_EQ(StateOf(f).Credits, 360 + 15 + net);

  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 0);
}

TEST(BigBonus, EndsByItsGameCount) {
  Recorder recorder;
  Machine m(Observed(recorder));
  TForm1& f = m.form();
  StartABig(m);
  recorder.Take();
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  EXPECT_TRUE(StateOf(f).Bonus.big_active);
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 1);
  EXPECT_EQ(BonusCounter(m), " 1");
  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), With(Repeat(30, "result 0"), "big_end"));
  EXPECT_FALSE(StateOf(f).Bonus.big_active);
  EXPECT_EQ(StateOf(f).Bonus.jac_ins_left, 0);
  EXPECT_EQ(BonusCounter(m), "  ");
  EXPECT_EQ(BigLamps(m), "SSS");
  // From now on every payout count shows the JAC-in lamps spent.
  Play(m, Picture("XEB", "XEB", "EEE"));
  EXPECT_EQ(BigLamps(m), "SSS");
}

TEST(BigBonus, AJacInInTheThirtiethGameEndsTheBigAtOnce) {
  Recorder recorder;
  Machine m(Observed(recorder));
  TForm1& f = m.form();
  StartABig(m);
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  recorder.Take();
  Play(m, ReplayLine());
  EXPECT_EQ(recorder.Take(), (Events{"jac_in", "result 8", "big_end"}));
  EXPECT_EQ(StateOf(f).Credits, 360 + 15 + 8);
  EXPECT_FALSE(StateOf(f).Bonus.big_active);
  EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 0);
  EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 0);
  EXPECT_EQ(StateOf(f).Bonus.jac_ins_left, 0);
  EXPECT_FALSE(StateOf(f).Bonus.jac_entered);
  EXPECT_EQ(BonusCounter(m), "  ");
  EXPECT_EQ(JacLamps(m), "SSSSSSSS");
  // The next game is an ordinary one: a replay line is a replay again.
  Play(m, ReplayLine());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(StateOf(f).Credits, 360 + 15 + 8);
  EXPECT_TRUE(StateOf(f).ReplayWon);
}

struct RegCase {
  const char* games;  // W a JAC win, L a JAC game without
  int wins;
};

TEST(RegBonus, GivesOneSeriesOfAtMostEightWinsInAtMostTwelveGames) {
  const RegCase cases[] = {
      {"WWWWWWWW", 8}, {"LLLLWWWWWWWW", 8}, {"LWLWLWLWLWLW", 6}, {"LLLLLLLLLLLL", 0}, {"WLLLLLLLLLLW", 2},
  };
  for (const RegCase& c : cases) {
    const std::string games = c.games;
    // What the bonus counter shows when a win's payout count first pauses.
    std::string counter_in_payout;
    Recorder recorder;
    Machine m(Observed(recorder));
    TForm1& f = m.form();
    m.app().OnBeforeSleep = [&] {
      if (counter_in_payout.empty()) counter_in_payout = BonusCounter(m);
    };
    StateOf(f).PlayGames = 5;
    StateOf(f).Flags.reg = true;
    Play(m, RegLine());
    EXPECT_EQ(recorder.Take(), (Events{"reg_start", "result 15"})) << games;
    EXPECT_EQ(StateOf(f).RegCount, 1);
    EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 8);
    EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 12);
    EXPECT_EQ(BonusCounter(m), "12");
    EXPECT_EQ(JacLamps(m), "LLLLLLLL");
    EXPECT_EQ(CellLooks(m), "DLDDLDDLD") << "the reels take the JAC look";
    const HistoryLine row = HistoryRowShown(f, 0);
    EXPECT_EQ(row.games, "   5");
    EXPECT_EQ(row.mark, 'R');
    EXPECT_EQ(row.net, "   ");

    int wins = 0;
    Events expected;
    for (size_t g = 0; g < games.size(); ++g) {
      ASSERT_TRUE(StateOf(f).Bonus.reg_active) << games << " game " << g;
      counter_in_payout.clear();
      Play(m, games[g] == 'W' ? JacWin() : Picture("PPP", "PPE", "PPP"));
      // The games left, the last game's too: the series closes after the counter is drawn.
      if (games[g] == 'W') {
        EXPECT_EQ(counter_in_payout, Shown(11 - static_cast<int>(g), 2)) << games << " game " << g << "'s payout count";
      }
      if (games[g] == 'W') ++wins;
      expected.push_back(games[g] == 'W' ? "result 15" : "result 0");
      if (g + 1 < games.size()) {
        EXPECT_EQ(BonusCounter(m), Shown(11 - static_cast<int>(g), 2)) << games << " game " << g;
        EXPECT_EQ(JacLamps(m), std::string(8 - wins, 'L') + std::string(wins, 'S')) << games << " game " << g;
      }
    }
    EXPECT_EQ(wins, c.wins);
    EXPECT_FALSE(StateOf(f).Bonus.reg_active) << games;
    EXPECT_EQ(StateOf(f).Credits, 360 + 15 + 15 * c.wins) << games;
    EXPECT_EQ(recorder.Take(), With(expected, "reg_end")) << games;
    EXPECT_EQ(BonusCounter(m), "  ");
    EXPECT_EQ(JacLamps(m), "SSSSSSSS");
    EXPECT_EQ(BigLamps(m), "SSS");
    // No bets here: the net is what was paid, and stays blank until something is.
    EXPECT_EQ(HistoryRowShown(f, 0).net, c.wins == 0 ? "   " : Shown(15 * c.wins, 3)) << games;
  }
}

}  // namespace
