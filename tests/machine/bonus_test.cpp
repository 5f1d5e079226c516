// The bonus state machine on its own: a BIG's three JAC series and its game count, the REG's one
// series, and the ends checked in order, each after the ones before it took effect.
#include <gtest/gtest.h>

#include <vector>

#include "machine/bonus.h"

namespace {

using bonus::Counters;
using bonus::End;

// Checks every end in order, as the form does after each frame, and returns the transitions.
std::vector<BonusTransition> CheckEnds(Counters& c) {
  std::vector<BonusTransition> made;
  // IsDue is asked right before each Apply, on the counters as the earlier ends left them, so one
  // end can make a later one due or cancel it. Collecting all due ends first and applying them
  // afterwards could report different transitions.
  for (End end : bonus::kEndsInOrder)
    if (bonus::IsDue(end, c)) made.push_back(bonus::Apply(end, c));
  return made;
}

Counters BigStarted() {
  Counters c;
  // The active flag is set here before StartBig is called, so the tests get a BIG under way with 3
  // JAC-ins and 30 games.
  c.big_active = true;
  bonus::StartBig(c);
  return c;
}

TEST(BonusStateMachine, ABigPlaysThreeJacSeriesOfEightWinsThenEnds) {
  Counters c = BigStarted();
  EXPECT_EQ(c, (Counters{true, false, 3, 30, 0, 0, false}));
  EXPECT_EQ(bonus::KindOfGame(c), GameKind::Big);
  for (int series = 1; series <= 3; ++series) {
    // The JAC-in game is itself a game of the BIG, so it is counted before EnterJac. Once the
    // series is open the same call returns false and takes nothing.
    ASSERT_TRUE(bonus::CountDownBigGames(c));
    bonus::EnterJac(c);
    EXPECT_EQ(c.jac_ins_left, 3 - series);
    EXPECT_EQ(bonus::KindOfGame(c), GameKind::Jac);
    EXPECT_FALSE(bonus::CountDownBigGames(c)) << "JAC games do not count down the BIG";
    for (int win = 1; win <= 8; ++win) {
      const bonus::JacGame game = bonus::PlayJacGame(c, true);
      EXPECT_EQ(game.wins_left_after_win, 8 - win);
      EXPECT_EQ(c.jac_games_left, 12 - win) << "the games left, as the counter shows them before the series closes";
      // The eighth win closes the series although 12 - 8 = 4 games are still left. The order in
      // each JAC game is play, close, then check the ends.
      EXPECT_EQ(bonus::CloseSpentSeries(c), win == 8);
      if (win < 8) {
        EXPECT_TRUE(CheckEnds(c).empty());
      }
    }
    // After the third series no JAC-in remains, so BigEnd comes alone, without a JacEnd before it.
    const std::vector<BonusTransition> ends = CheckEnds(c);
    EXPECT_EQ(ends, std::vector<BonusTransition>{series < 3 ? BonusTransition::JacEnd : BonusTransition::BigEnd})
        << "series " << series;
  }
  // Comparing with fresh counters shows that the end also drops the BIG games left over, not just
  // the active flag.
  EXPECT_EQ(c, Counters{});
  EXPECT_EQ(bonus::KindOfGame(c), GameKind::Ordinary);
}

TEST(BonusStateMachine, AJacSeriesEndsAtItsTwelfthGameWhateverItsWins) {
  Counters c;
  c.reg_active = true;
  bonus::StartReg(c);
  EXPECT_EQ(c, (Counters{false, true, 0, 0, 8, 12, false}));
  for (int game = 1; game <= 12; ++game) {
    // Wins fall on games 3, 6, 9 and 12, four of the eight allowed, so only the game count can
    // close this series.
    bonus::PlayJacGame(c, game % 3 == 0);
    EXPECT_EQ(c.jac_games_left, 12 - game) << "game " << game;
    EXPECT_EQ(bonus::CloseSpentSeries(c), game == 12) << "game " << game;
  }
  // Four wins were still open at the twelfth game; closing the series drops them to 0.
  EXPECT_EQ(c.jac_wins_left, 0);
  EXPECT_EQ(CheckEnds(c), std::vector<BonusTransition>{BonusTransition::RegEnd});
  EXPECT_FALSE(c.reg_active);
}

TEST(BonusStateMachine, TheBigEndsByItsGameCountEvenRightAfterAJacIn) {
  Counters c = BigStarted();
  // The loop counts 29 games, which leaves 30 - 29 = 1, so no end is due yet.
  for (int game = 1; game < 30; ++game) bonus::CountDownBigGames(c);
  EXPECT_TRUE(CheckEnds(c).empty());
  bonus::CountDownBigGames(c);
  // The count is already 0 when the series opens, and the BIG's end must clear that new series
  // too.
  bonus::EnterJac(c);  // a JAC-in in the thirtieth game
  EXPECT_EQ(CheckEnds(c), std::vector<BonusTransition>{BonusTransition::BigEnd});
  EXPECT_EQ(c, Counters{});
}

TEST(BonusStateMachine, AResultStartsWhatItsFlagsAndLinesAllow) {
  struct Case {
    bool big_active, reg_active, big_flag, reg_flag, replay;
    bonus::Starts expected;
  };
  // A flag without its active bonus starts nothing, as the first row shows. A replay is a JAC-in
  // during a BIG but not during a REG.
  const Case cases[] = {
      {false, false, true, false, false, {}},
      {true, false, true, false, false, {true, false, false}},
      {true, false, false, false, true, {false, false, true}},
      {false, true, false, true, false, {false, true, false}},
      {false, true, false, false, true, {}},
  };
  for (const Case& k : cases) {
    Counters c;
    c.big_active = k.big_active;
    c.reg_active = k.reg_active;
    const bonus::Starts s = bonus::StartsOf(c, k.big_flag, k.reg_flag, k.replay);
    EXPECT_EQ(s.big, k.expected.big);
    EXPECT_EQ(s.reg, k.expected.reg);
    EXPECT_EQ(s.jac_in, k.expected.jac_in);
  }
}

}  // namespace
