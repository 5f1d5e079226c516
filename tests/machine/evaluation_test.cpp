// The evaluation of a game at rest: what it pays, how it counts the medals out, what it marks for
// the blink, and the order in which it hands over to the bonuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::HostCall;
using testing_support::RecordingMachine;

namespace {

// Evaluates the game directly, outside the frame loop; returns the milliseconds it took.
uint32_t Evaluate(RecordingMachine& m, const rules::Cells& cells) {
  RestOn(m.state(), cells);
  const uint32_t start = m.Now();
  m.procedures().EvaluateResult();
  return m.Now() - start;
}

// The payout as its counter was last drawn.
int PayoutShown(RecordingMachine& m) {
  const MachineState* shown = m.host().StateShown(Readout::Payout);
  return shown ? shown->LastPayout : -1;
}

TEST(Evaluation, PaysMedalByMedalEveryFourteenMilliseconds) {
  RecordingMachine m;
  MachineState& s = m.state();
  // A SymPay8 line and a SymSingle off it: 8 + 4.
  const uint32_t took = Evaluate(m, Picture("SEB", "XEB", "EEE"));
  EXPECT_EQ(s.Credits, 360 + 12);
  EXPECT_EQ(took, 12u * 14u);
  EXPECT_EQ(s.WinCells, Flags({0, 2, 5, 8}));
  EXPECT_EQ(s.WinCellsDrawn, Flags({2, 5, 8}));
  EXPECT_TRUE(s.ResultDone);
  EXPECT_TRUE(s.LineFlashOn);
  EXPECT_FALSE(s.ReplayWon);
  // The state is back to 0, the digits keep the count until the next lever.
  EXPECT_EQ(s.LastPayout, 0);
  EXPECT_EQ(PayoutShown(m), 12);
  // The medal picture is wiped, the top panel back to normal, the reels lit.
  EXPECT_EQ(m.host().PayoutMedal(), kNoPayoutMedal);
  EXPECT_FALSE(m.host().Active(Control::TopPanel));
  EXPECT_EQ(m.host().Cells(), "LLLLLLLLL");
}

TEST(Evaluation, NoGamePaysMoreThanFifteen) {
  RecordingMachine m;
  // A SymPay15 line and rule C3: 19 counted as 15.
  Evaluate(m, Picture("SEB", "XEB", "XXX"));
  EXPECT_EQ(m.state().Credits, 360 + 15);
  EXPECT_EQ(PayoutShown(m), 15);
}

TEST(Evaluation, MedalPicturesNeverRepeatAndNeverStartWithTheFirst) {
  RecordingMachine m;
  // Every medal pauses fourteen times; the picture on show at the pauses is the medal's.
  std::vector<int> shown;
  m.host().OnCall = [&](const HostCall& call) {
    int pauses = 0;
    if (call.line.starts_with("Pause ")) pauses = 1;
    if (call.line.starts_with("LetThroughAndPause "))
      pauses = std::stoi(call.line.substr(std::string("LetThroughAndPause ").size()));
    if (m.host().PayoutMedal() == kNoPayoutMedal) return;
    for (int i = 0; i < pauses; ++i) shown.push_back(m.host().PayoutMedal());
  };
  int pictures_used[4] = {};
  for (int game = 0; game < 40; ++game) {
    shown.clear();
    Evaluate(m, Picture("XEB", "XEB", "XXX"));
    ASSERT_EQ(shown.size(), 15u * 14u);
    for (size_t i = 0; i < shown.size(); i += 14) {
      const int picture = shown[i];
      for (size_t k = i; k < i + 14; ++k) ASSERT_EQ(shown[k], picture);
      if (i == 0)
        EXPECT_NE(picture, 0) << "first medal of count " << game;
      else
        EXPECT_NE(picture, shown[i - 14]) << "medal " << i / 14 << " of count " << game;
      ++pictures_used[picture];
    }
  }
  m.host().OnCall = nullptr;
  for (int p = 0; p < 4; ++p) EXPECT_GT(pictures_used[p], 0) << "picture " << p;
}

TEST(Evaluation, AReplayPaysNothingAndFlashesTheTopPanel) {
  RecordingMachine m;
  MachineState& s = m.state();
  s.Credits = 2;  // the replay saves the run
  const uint32_t took = Evaluate(m, ReplayLine());
  EXPECT_TRUE(s.ReplayWon);
  EXPECT_EQ(s.Credits, 2);
  EXPECT_EQ(took, 800u + 150u + 150u);
  EXPECT_TRUE(m.host().Active(Control::TopPanel));
  EXPECT_EQ(s.PanelBlinkPhase, 0);
  EXPECT_TRUE(s.LineFlashOn);
  EXPECT_EQ(s.WinCellsDrawn, Flags({1, 4, 7}));
  EXPECT_TRUE(m.host().Lines("ShowClosingMessage").empty());
  EXPECT_TRUE(m.host().Lines("CloseMachine").empty());
}

TEST(Evaluation, TheJacInOfABigPaysExactlyEight) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  MachineState& s = m.state();
  s.Bonus.big_active = true;
  s.Bonus.big_games_left = 10;
  s.Bonus.jac_ins_left = 3;
  // The lines after the replay and rule C1 would add 19.
  Evaluate(m, Picture("XXX", "PPP", "SEB"));
  EXPECT_EQ(s.Credits, 360 + 8);
  EXPECT_EQ(s.Bonus.big_games_left, 9);  // the JAC-in game is an ordinary game of the BIG
  EXPECT_EQ(s.Bonus.jac_ins_left, 2);
  EXPECT_EQ(s.Bonus.jac_wins_left, 8);
  EXPECT_EQ(s.Bonus.jac_games_left, 12);
  EXPECT_TRUE(s.Bonus.jac_entered);
  EXPECT_TRUE(s.ReplayWon);  // the first JAC game needs no bet
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"jac_in", "result 8"}));
}

TEST(Evaluation, AJacGamePaysOnlyForItsCentreRow) {
  RecordingMachine m;
  MachineState& s = m.state();
  s.Bonus.reg_active = true;
  s.Bonus.jac_wins_left = 5;
  s.Bonus.jac_games_left = 7;
  // Three lines of SymPay15, but no replays in the centre row.
  Evaluate(m, Picture("XXX", "PPE", "XXX"));
  EXPECT_EQ(s.Credits, 360);
  EXPECT_EQ(s.WinCells, Flags({1, 4, 7}));
  EXPECT_EQ(s.WinCellsDrawn, Flags({}));
  EXPECT_EQ(s.Bonus.jac_wins_left, 5);
  EXPECT_EQ(s.Bonus.jac_games_left, 6);
  EXPECT_EQ(m.host().Cells(), "DLDDLDDLD");

  Evaluate(m, Picture("XXX", "PPP", "XXX"));
  EXPECT_EQ(s.Credits, 360 + 15);
  EXPECT_EQ(s.WinCellsDrawn, Flags({1, 4, 7}));
  EXPECT_EQ(s.Bonus.jac_wins_left, 4);
  EXPECT_EQ(s.Bonus.jac_games_left, 5);
  EXPECT_EQ(m.host().Lamps(LampRow::Jac).substr(4), "SSSS");
  // The series goes on: the reels keep the JAC look.
  EXPECT_EQ(m.host().Cells(), "DLDDLDDLD");
}

TEST(Evaluation, TheTwelfthJacGameStillPaysAndEndsTheSeries) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  MachineState& s = m.state();
  s.Bonus.reg_active = true;
  s.Bonus.jac_wins_left = 3;
  s.Bonus.jac_games_left = 1;
  Play(m, JacWin());
  EXPECT_EQ(s.Credits, 360 + 15);
  EXPECT_EQ(s.Bonus.jac_wins_left, 0);
  EXPECT_EQ(s.Bonus.jac_games_left, 0);
  EXPECT_EQ(m.host().Lamps(LampRow::Jac), "SSSSSSSS");
  EXPECT_FALSE(s.Bonus.reg_active);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"result 15", "reg_end"}));
}

struct BonusLineCase {
  const char* what;
  rules::Cells cells;
  bool big_flag, reg_flag;
  bool big_after, reg_after;
  std::vector<std::string> events;
};

TEST(Evaluation, ABonusLineStartsItsBonusOnlyWithItsFlagHeld) {
  const BonusLineCase cases[] = {
      {"BIG held", BigLine(), true, false, true, false, {"big_start", "result 15"}},
      {"REG held", RegLine(), false, true, false, true, {"reg_start", "result 15"}},
      {"BIG not held", BigLine(), false, false, false, false, {"result 15"}},
      {"REG not held", RegLine(), false, false, false, false, {"result 15"}},
      {"BIG line, REG held", BigLine(), false, true, false, false, {"result 15"}},
  };
  for (const BonusLineCase& c : cases) {
    Recorder recorder;
    RecordingMachine m({.seed = 1}, &recorder);
    MachineState& s = m.state();
    s.Flags.big = c.big_flag;
    s.Flags.reg = c.reg_flag;
    Play(m, c.cells);
    EXPECT_EQ(s.Credits, 360 + 15) << c.what;
    EXPECT_EQ(s.Bonus.big_active, c.big_after) << c.what;
    EXPECT_EQ(s.Bonus.reg_active, c.reg_after) << c.what;
    EXPECT_EQ(recorder.Take(), c.events) << c.what;
    // Nothing runs on: the next game changes no bonus counter.
    const int big_games = s.Bonus.big_games_left;
    Play(m, NoWin());
    EXPECT_EQ(s.Bonus.big_games_left, c.big_after ? big_games - 1 : 0) << c.what;
    EXPECT_EQ(s.Bonus.big_active, c.big_after) << c.what;
    EXPECT_EQ(s.Bonus.reg_active, c.reg_after) << c.what;
  }
}

TEST(Evaluation, ReportsTheResultOnceDoneWithTheMedalsPaid) {
  Recorder recorder;
  RecordingMachine m({.seed = 1}, &recorder);
  Evaluate(m, Picture("SEB", "XEB", "EEE"));
  Evaluate(m, NoWin());
  Evaluate(m, ReplayLine());
  EXPECT_TRUE(recorder.result_done_at_result);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"result 12", "result 0", "result 0"}));
}

}  // namespace
