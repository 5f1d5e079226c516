// The evaluation of a game at rest: what it pays, how it counts the medals out, what it marks for
// the blink, and the order in which it hands over to the bonuses.
#include <gtest/gtest.h>

#include <vector>

#include "tests/form/result_fixture.h"

using namespace result_fixture;
using testing_support::Machine;

namespace {

// Evaluates the game directly, outside the frame loop; returns the milliseconds it took.
uint64_t Evaluate(Machine& m, const rules::Cells& cells) {
  RestOn(m.form(), cells);
  const uint64_t start = m.clock().Elapsed();
  ProceduresOf(MachineOf(m.form())).EvaluateResult();
  return m.clock().Elapsed() - start;
}

TEST(Evaluation, PaysMedalByMedalEveryFourteenMilliseconds) {
  Machine m;
  TForm1& f = m.form();
  // A SymPay8 line and a SymSingle off it: 8 + 4.
  const uint64_t took = Evaluate(m, Picture("SEB", "XEB", "EEE"));
  EXPECT_EQ(StateOf(f).Credits, 360 + 12);
  EXPECT_EQ(took, 12u * 14u);
  EXPECT_EQ(StateOf(f).WinCells, Flags({0, 2, 5, 8}));
  EXPECT_EQ(StateOf(f).WinCellsDrawn, Flags({2, 5, 8}));
  EXPECT_TRUE(StateOf(f).ResultDone);
  EXPECT_TRUE(StateOf(f).LineFlashOn);
  EXPECT_FALSE(StateOf(f).ReplayWon);
  // The state is back to 0, the digits keep the count until the next lever.
  EXPECT_EQ(StateOf(f).LastPayout, 0);
  EXPECT_EQ(PayoutShown(m), "12");
  // The medal picture is wiped, the top panel back to normal, the reels lit.
  EXPECT_EQ(m.WindowPixel(layout::kPayoutMedal.left + 20, layout::kPayoutMedal.top + 10), toolkit::clBlack);
  EXPECT_EQ(TopPanelLook(m), 'N');
  EXPECT_EQ(CellLooks(m), "LLLLLLLLL");
}

TEST(Evaluation, NoGamePaysMoreThanFifteen) {
  Machine m;
  // A SymPay15 line and rule C3: 19 counted as 15.
  Evaluate(m, Picture("SEB", "XEB", "XXX"));
  EXPECT_EQ(StateOf(m.form()).Credits, 360 + 15);
  EXPECT_EQ(PayoutShown(m), "15");
}

TEST(Evaluation, MedalPicturesNeverRepeatAndNeverStartWithTheFirst) {
  Machine m;
  // Every medal pauses fourteen times; the picture on show at the pauses is the medal's.
  std::vector<int> shown;
  m.app().OnBeforeSleep = [&] {
    int sx = 0, sy = 0;
    if (testing_support::SheetPosition(m.WindowPixel(layout::kPayoutMedal.left + 20, layout::kPayoutMedal.top + 10), sx,
                                       sy))
      shown.push_back(sy / 20);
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
  m.app().OnBeforeSleep = nullptr;
  for (int p = 0; p < 4; ++p) EXPECT_GT(pictures_used[p], 0) << "picture " << p;
}

TEST(Evaluation, AReplayPaysNothingAndFlashesTheTopPanel) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Credits = 2;  // the replay saves the run
  const uint64_t took = Evaluate(m, ReplayLine());
  EXPECT_TRUE(StateOf(f).ReplayWon);
  EXPECT_EQ(StateOf(f).Credits, 2);
  EXPECT_EQ(took, 800u + 150u + 150u);
  EXPECT_EQ(TopPanelLook(m), 'F');
  EXPECT_EQ(f.Machine().PanelBlinkPhase, 0);
  EXPECT_TRUE(StateOf(f).LineFlashOn);
  EXPECT_EQ(StateOf(f).WinCellsDrawn, Flags({1, 4, 7}));
  EXPECT_TRUE(m.backend().MessageBoxes().empty());
  EXPECT_FALSE(f.Closed());
}

TEST(Evaluation, TheJacInOfABigPaysExactlyEight) {
  Recorder recorder;
  Machine m(Observed(recorder));
  TForm1& f = m.form();
  StateOf(f).Bonus.big_active = true;
  StateOf(f).Bonus.big_games_left = 10;
  StateOf(f).Bonus.jac_ins_left = 3;
  // The lines after the replay and rule C1 would add 19.
  Evaluate(m, Picture("XXX", "PPP", "SEB"));
  EXPECT_EQ(StateOf(f).Credits, 360 + 8);
  EXPECT_EQ(StateOf(f).Bonus.big_games_left, 9);  // the JAC-in game is an ordinary game of the BIG
  EXPECT_EQ(StateOf(f).Bonus.jac_ins_left, 2);
  EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 8);
  EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 12);
  EXPECT_TRUE(StateOf(f).Bonus.jac_entered);
  EXPECT_TRUE(StateOf(f).ReplayWon);  // the first JAC game needs no bet
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"jac_in", "result 8"}));
}

TEST(Evaluation, AJacGamePaysOnlyForItsCentreRow) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Bonus.reg_active = true;
  StateOf(f).Bonus.jac_wins_left = 5;
  StateOf(f).Bonus.jac_games_left = 7;
  // Three lines of SymPay15, but no replays in the centre row.
  Evaluate(m, Picture("XXX", "PPE", "XXX"));
  EXPECT_EQ(StateOf(f).Credits, 360);
  EXPECT_EQ(StateOf(f).WinCells, Flags({1, 4, 7}));
  EXPECT_EQ(StateOf(f).WinCellsDrawn, Flags({}));
  EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 5);
  EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 6);
  EXPECT_EQ(CellLooks(m), "DLDDLDDLD");

  Evaluate(m, Picture("XXX", "PPP", "XXX"));
  EXPECT_EQ(StateOf(f).Credits, 360 + 15);
  EXPECT_EQ(StateOf(f).WinCellsDrawn, Flags({1, 4, 7}));
  EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 4);
  EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 5);
  EXPECT_EQ(JacLamps(m).substr(4), "SSSS");
  // The series goes on: the reels keep the JAC look.
  EXPECT_EQ(CellLooks(m), "DLDDLDDLD");
}

TEST(Evaluation, TheTwelfthJacGameStillPaysAndEndsTheSeries) {
  Recorder recorder;
  Machine m(Observed(recorder));
  TForm1& f = m.form();
  StateOf(f).Bonus.reg_active = true;
  StateOf(f).Bonus.jac_wins_left = 3;
  StateOf(f).Bonus.jac_games_left = 1;
  Play(m, JacWin());
  EXPECT_EQ(StateOf(f).Credits, 360 + 15);
  EXPECT_EQ(StateOf(f).Bonus.jac_wins_left, 0);
  EXPECT_EQ(StateOf(f).Bonus.jac_games_left, 0);
  EXPECT_EQ(JacLamps(m), "SSSSSSSS");
  EXPECT_FALSE(StateOf(f).Bonus.reg_active);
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
    Machine m(Observed(recorder));
    TForm1& f = m.form();
    StateOf(f).Flags.big = c.big_flag;
    StateOf(f).Flags.reg = c.reg_flag;
    Play(m, c.cells);
    EXPECT_EQ(StateOf(f).Credits, 360 + 15) << c.what;
    EXPECT_EQ(StateOf(f).Bonus.big_active, c.big_after) << c.what;
    EXPECT_EQ(StateOf(f).Bonus.reg_active, c.reg_after) << c.what;
    EXPECT_EQ(recorder.Take(), c.events) << c.what;
    // Nothing runs on: the next game changes no bonus counter.
    const int big_games = StateOf(f).Bonus.big_games_left;
    Play(m, NoWin());
    EXPECT_EQ(StateOf(f).Bonus.big_games_left, c.big_after ? big_games - 1 : 0) << c.what;
    EXPECT_EQ(StateOf(f).Bonus.big_active, c.big_after) << c.what;
    EXPECT_EQ(StateOf(f).Bonus.reg_active, c.reg_after) << c.what;
  }
}

TEST(Evaluation, ReportsTheResultOnceDoneWithTheMedalsPaid) {
  Recorder recorder;
  Machine m(Observed(recorder));
  Evaluate(m, Picture("SEB", "XEB", "EEE"));
  Evaluate(m, NoWin());
  Evaluate(m, ReplayLine());
  EXPECT_TRUE(recorder.result_done_at_result);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"result 12", "result 0", "result 0"}));
}

}  // namespace
