// The bonuses played game by game through the frame loop: a BIG with its ordinary games and three
// JAC series, a BIG that ends by its count, a REG; the counters, the history row and the lamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::HostCall;
using testing_support::RecordingMachine;

namespace {

using Events = std::vector<std::string>;

Events Repeat(size_t n, const std::string& event) { return Events(n, event); }
Events With(Events events, const std::string& event) {
  events.push_back(event);
  return events;
}

// The bonus counters the bonus counter was last drawn from; none drawn yet: no bonus.
bonus::Counters CounterShown(RecordingMachine& m) {
  const MachineState* shown = m.host().StateShown(Readout::BonusCounter);
  return shown ? shown->Bonus : bonus::Counters{};
}
bool CounterShownBlank(RecordingMachine& m) {
  const bonus::Counters shown = CounterShown(m);
  return !shown.big_active && !shown.reg_active;
}

// The bonus history's row 0 as its changes left it: its start ("games 57 BIG") and its net (a
// negative net is blank).
struct HistoryRow {
  std::string start;
  int net = -1;
};
HistoryRow HistoryRowShown(RecordingMachine& m) {
  HistoryRow row;
  for (const std::string& line : m.host().Lines("ShowHistory")) {
    if (line.starts_with("ShowHistory StartRow row 0 ")) {
      row.start = line.substr(std::string("ShowHistory StartRow row 0 ").size());
      row.net = -1;
    }
    if (line.starts_with("ShowHistory Net row 0 net ")) row.net = std::stoi(line.substr(26));
  }
  return row;
}

// A BIG lined up after 57 games without a bonus.
void StartABig(RecordingMachine& m) {
  m.state().PlayGames = 57;
  m.state().Flags.big = true;
  Play(m, BigLine());
}

// The bonus counters the bonus counter showed when a win's payout count first paused.
class CounterInPayout {
 public:
  explicit CounterInPayout(RecordingMachine& m) : m_(m) {
    m.host().OnCall = [this](const HostCall& call) {
      const bool pause = call.line.starts_with("Pause") || call.line.starts_with("LetThroughAndPause");
      if (pause && !seen_) {
        seen_ = true;
        counters_ = CounterShown(m_);
      }
    };
  }
  ~CounterInPayout() { m_.host().OnCall = nullptr; }
  void Clear() { seen_ = false; }
  bool Seen() const { return seen_; }
  const bonus::Counters& Counters() const { return counters_; }

 private:
  RecordingMachine& m_;
  bool seen_ = false;
  bonus::Counters counters_;
};

TEST(BigBonus, EndsAfterItsThirdJacSeries) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  MachineState& s = m.state();
  CounterInPayout counter_in_payout(m);
  StartABig(m);
  EXPECT_EQ(recorder.Take(), (Events{"big_start", "result 15"}));
  EXPECT_TRUE(s.Bonus.big_active);
  EXPECT_FALSE(s.Flags.big);
  EXPECT_EQ(s.BigCount, 1);
  EXPECT_EQ(s.Credits, 360 + 15);
  EXPECT_EQ(s.Bonus.big_games_left, 30);
  EXPECT_TRUE(CounterShown(m).big_active);
  EXPECT_EQ(CounterShown(m).big_games_left, 30);
  EXPECT_EQ(m.host().Lamps(LampRow::Big), "LLL");
  // The lining-up game's medals stay off the new row.
  HistoryRow row = HistoryRowShown(m);
  EXPECT_EQ(row.start, "games 57 BIG");
  EXPECT_LT(row.net, 0) << "net blank";

  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(s.Bonus.big_games_left, 29);
  EXPECT_EQ(CounterShown(m).big_games_left, 29);

  int net = 0;
  int big_games = 29;
  const std::string lamps_after_jac_in[3] = {"LLS", "LSS", "SSS"};
  for (int series = 0; series < 3; ++series) {
    Play(m, ReplayLine());
    net += 8;
    big_games -= 1;  // the JAC-in game is an ordinary game of the BIG
    EXPECT_EQ(recorder.Take(), (Events{"jac_in", "result 8"})) << "series " << series;
    EXPECT_EQ(s.Bonus.big_games_left, big_games);
    EXPECT_EQ(s.Bonus.jac_ins_left, 2 - series);
    EXPECT_EQ(CounterShown(m).jac_games_left, 12);
    EXPECT_EQ(m.host().Lamps(LampRow::Jac), "LLLLLLLL");
    EXPECT_EQ(HistoryRowShown(m).net, net);

    for (int win = 1; win <= 8; ++win) {
      counter_in_payout.Clear();
      Play(m, JacWin());
      // The series' games left, the eighth win's too: the series closes after the counter is drawn.
      ASSERT_TRUE(counter_in_payout.Seen());
      EXPECT_EQ(counter_in_payout.Counters().jac_games_left, 12 - win) << "win " << win << "'s payout count";
      net += 15;
      EXPECT_EQ(s.Bonus.jac_wins_left, 8 - win);
      EXPECT_EQ(m.host().Lamps(LampRow::Jac), std::string(8 - win, 'L') + std::string(win, 'S')) << "win " << win;
      // The payout count shows the JAC-in lamps steady: the one in use spent.
      if (win < 8) {
        EXPECT_EQ(m.host().Lamps(LampRow::Big), lamps_after_jac_in[series]) << "win " << win;
        EXPECT_EQ(CounterShown(m).jac_games_left, 12 - win);
        EXPECT_EQ(s.Bonus.big_games_left, big_games) << "JAC games do not count";
      }
    }
    // The series ends with its eighth win, and that JAC game counts as a game of the BIG.
    big_games -= 1;
    EXPECT_EQ(s.Bonus.jac_wins_left, 0);
    EXPECT_EQ(s.Bonus.jac_games_left, 0);
    EXPECT_FALSE(s.Bonus.jac_entered);
    EXPECT_EQ(HistoryRowShown(m).net, net);
    if (series < 2) {
      EXPECT_EQ(recorder.Take(), With(Repeat(8, "result 15"), "jac_end")) << "series " << series;
      EXPECT_TRUE(s.Bonus.big_active);
      EXPECT_EQ(s.Bonus.big_games_left, big_games);
      EXPECT_EQ(CounterShown(m).big_games_left, big_games);
      EXPECT_EQ(CounterShown(m).jac_games_left, 0) << "between series the BIG's games";
      EXPECT_EQ(m.host().Cells(), "LLLLLLLLL");
    }
  }
  // The third series ends the BIG, whatever games it had left.
  EXPECT_EQ(recorder.Take(), With(Repeat(8, "result 15"), "big_end"));
  EXPECT_FALSE(s.Bonus.big_active);
  EXPECT_EQ(s.Bonus.big_games_left, 0);
  EXPECT_TRUE(CounterShownBlank(m));
  EXPECT_EQ(m.host().Lamps(LampRow::Big), "SSS");
  EXPECT_EQ(m.host().Lamps(LampRow::Jac), "SSSSSSSS");
  EXPECT_EQ(s.Credits, 360 + 15 + net);

  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(s.Bonus.big_games_left, 0);
}

TEST(BigBonus, EndsByItsGameCount) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  MachineState& s = m.state();
  StartABig(m);
  recorder.Take();
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  EXPECT_TRUE(s.Bonus.big_active);
  EXPECT_EQ(s.Bonus.big_games_left, 1);
  EXPECT_EQ(CounterShown(m).big_games_left, 1);
  Play(m, NoWin());
  EXPECT_EQ(recorder.Take(), With(Repeat(30, "result 0"), "big_end"));
  EXPECT_FALSE(s.Bonus.big_active);
  EXPECT_EQ(s.Bonus.jac_ins_left, 0);
  EXPECT_TRUE(CounterShownBlank(m));
  EXPECT_EQ(m.host().Lamps(LampRow::Big), "SSS");
  // From now on every payout count shows the JAC-in lamps spent.
  Play(m, Picture("XEB", "XEB", "EEE"));
  EXPECT_EQ(m.host().Lamps(LampRow::Big), "SSS");
}

TEST(BigBonus, AJacInInTheThirtiethGameEndsTheBigAtOnce) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  MachineState& s = m.state();
  StartABig(m);
  for (int game = 1; game < 30; ++game) Play(m, NoWin());
  recorder.Take();
  Play(m, ReplayLine());
  EXPECT_EQ(recorder.Take(), (Events{"jac_in", "result 8", "big_end"}));
  EXPECT_EQ(s.Credits, 360 + 15 + 8);
  EXPECT_FALSE(s.Bonus.big_active);
  EXPECT_EQ(s.Bonus.jac_wins_left, 0);
  EXPECT_EQ(s.Bonus.jac_games_left, 0);
  EXPECT_EQ(s.Bonus.jac_ins_left, 0);
  EXPECT_FALSE(s.Bonus.jac_entered);
  EXPECT_TRUE(CounterShownBlank(m));
  EXPECT_EQ(m.host().Lamps(LampRow::Jac), "SSSSSSSS");
  // The next game is an ordinary one: a replay line is a replay again.
  Play(m, ReplayLine());
  EXPECT_EQ(recorder.Take(), (Events{"result 0"}));
  EXPECT_EQ(s.Credits, 360 + 15 + 8);
  EXPECT_TRUE(s.ReplayWon);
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
    Recorder recorder;
    RecordingMachine m({.seed = 1}, &recorder);
    MachineState& s = m.state();
    CounterInPayout counter_in_payout(m);
    s.PlayGames = 5;
    s.Flags.reg = true;
    Play(m, RegLine());
    EXPECT_EQ(recorder.Take(), (Events{"reg_start", "result 15"})) << games;
    EXPECT_EQ(s.RegCount, 1);
    EXPECT_EQ(s.Bonus.jac_wins_left, 8);
    EXPECT_EQ(s.Bonus.jac_games_left, 12);
    EXPECT_EQ(CounterShown(m).jac_games_left, 12);
    EXPECT_EQ(m.host().Lamps(LampRow::Jac), "LLLLLLLL");
    EXPECT_EQ(m.host().Cells(), "DLDDLDDLD") << "the reels take the JAC look";
    const HistoryRow row = HistoryRowShown(m);
    EXPECT_EQ(row.start, "games 5 REG");
    EXPECT_LT(row.net, 0) << "net blank";

    int wins = 0;
    Events expected;
    for (size_t g = 0; g < games.size(); ++g) {
      ASSERT_TRUE(s.Bonus.reg_active) << games << " game " << g;
      counter_in_payout.Clear();
      Play(m, games[g] == 'W' ? JacWin() : Picture("PPP", "PPE", "PPP"));
      // The games left, the last game's too: the series closes after the counter is drawn.
      if (games[g] == 'W') {
        EXPECT_EQ(counter_in_payout.Counters().jac_games_left, 11 - static_cast<int>(g))
            << games << " game " << g << "'s payout count";
      }
      if (games[g] == 'W') ++wins;
      expected.push_back(games[g] == 'W' ? "result 15" : "result 0");
      if (g + 1 < games.size()) {
        EXPECT_EQ(CounterShown(m).jac_games_left, 11 - static_cast<int>(g)) << games << " game " << g;
        EXPECT_EQ(m.host().Lamps(LampRow::Jac), std::string(8 - wins, 'L') + std::string(wins, 'S'))
            << games << " game " << g;
      }
    }
    EXPECT_EQ(wins, c.wins);
    EXPECT_FALSE(s.Bonus.reg_active) << games;
    EXPECT_EQ(s.Credits, 360 + 15 + 15 * c.wins) << games;
    EXPECT_EQ(recorder.Take(), With(expected, "reg_end")) << games;
    EXPECT_TRUE(CounterShownBlank(m));
    EXPECT_EQ(m.host().Lamps(LampRow::Jac), "SSSSSSSS");
    EXPECT_EQ(m.host().Lamps(LampRow::Big), "SSS");
    // No bets here: the net is what was paid, and stays blank until something is.
    EXPECT_EQ(HistoryRowShown(m).net, c.wins == 0 ? -1 : 15 * c.wins) << games;
  }
}

}  // namespace
