// The bonus history's rows: the first bonus takes the top row, the next ones the rows below, and
// from the tenth on the rows move up to make room at the bottom. How a row looks is the window's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

class HistoryRows : public ::testing::Test {
 protected:
  // What a bonus start writes: advance, the row's games and kind, then the net cleared.
  void StartBonus(int games, int kind) {
    m.procedures().UpdateHistory(SlotMachine::kHistoryAdvance, 0, 0, 0);
    m.procedures().UpdateHistory(SlotMachine::kHistoryStartRow, games, kind, 0);
    m.procedures().UpdateHistory(SlotMachine::kHistoryNet, 0, 0, SlotMachine::kHistoryNetBlank);
  }

  RecordingMachine m;
};

TEST_F(HistoryRows, TheFirstBonusTakesTheTopRow) {
  m.host().Clear();
  StartBonus(57, 0);
  EXPECT_EQ(m.state().HistoryRow, 0);
  EXPECT_TRUE(m.state().HistoryStarted);
  EXPECT_EQ(m.host().Lines(),
            (std::vector<std::string>{"ShowHistory Advance row 0", "ShowHistory StartRow row 0 games 57 BIG",
                                      "ShowHistory Net row 0 net -1"}));
}

TEST_F(HistoryRows, TheNetGoesToTheRowOfTheLastBonus) {
  StartBonus(1234, 1);
  StartBonus(8, 0);
  m.host().Clear();
  m.procedures().UpdateHistory(SlotMachine::kHistoryNet, 0, 0, 105);
  EXPECT_EQ(m.host().Lines(), std::vector<std::string>{"ShowHistory Net row 1 net 105"});
}

TEST_F(HistoryRows, NineBonusesFillTheRowsTopDown) {
  for (int n = 1; n <= 9; ++n) StartBonus(n, n % 2);
  EXPECT_EQ(m.state().HistoryRow, 8);
  const std::vector<std::string> starts = m.host().Lines("ShowHistory StartRow");
  ASSERT_EQ(starts.size(), 9u);
  for (int row = 0; row < 9; ++row)
    EXPECT_EQ(starts[row], "ShowHistory StartRow row " + std::to_string(row) + " games " + std::to_string(row + 1) +
                               ((row + 1) % 2 ? " REG" : " BIG"));
  for (const std::string& advance : m.host().Lines("ShowHistory Advance"))
    EXPECT_FALSE(advance.ends_with("scrolled")) << advance;
}

TEST_F(HistoryRows, FromTheTenthBonusTheRowsMoveUpAndTheLastRowIsReused) {
  for (int n = 1; n <= 9; ++n) StartBonus(n, 0);
  for (int n = 10; n <= 12; ++n) {
    m.host().Clear();
    StartBonus(n, 0);
    EXPECT_EQ(m.state().HistoryRow, 8) << "bonus " << n;
    EXPECT_EQ(m.host().Lines("ShowHistory Advance"), std::vector<std::string>{"ShowHistory Advance row 8 scrolled"})
        << "bonus " << n;
    EXPECT_EQ(m.host().Lines("ShowHistory StartRow"),
              std::vector<std::string>{"ShowHistory StartRow row 8 games " + std::to_string(n) + " BIG"})
        << "bonus " << n;
  }
}

}  // namespace
