// The lever: when it is accepted, the bet medal by medal, its pauses, pictures, sounds and
// counters, and the state it leaves for the new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/recording_machine.h"

using testing_support::HostCall;
using testing_support::RecordingMachine;

namespace {

// Keeps each reported event, and copies two state values during the call itself, so a test can
// tell what the machine had already done when it reported. The -1 starting values cannot pass for
// a real reading if the call never comes.
class LeverObserver : public MachineObserver {
 public:
  void OnLever(const MachineSnapshot& machine, const LeverEvent& event) override {
    levers.push_back(event);
    notice_at_call = machine.NoticeLevel;
    credits_at_call = machine.Credits;
  }
  std::vector<LeverEvent> levers;
  int notice_at_call = -1;
  int credits_at_call = -1;
};

class Lever : public ::testing::Test {
 protected:
  // 13 is the lowest tick count at which the lever is accepted, as the acceptance table shows, so
  // the tests of this fixture can pull at once without letting time run.
  Lever() : m({.seed = 1}, &observer), s(m.state()) { s.SymbolTicks = 13; }

  void Pull() { m.machine().Press(Input::Lever); }
  // The wins left are what turn a bonus game into a JAC game; with big_active alone the game would
  // be an ordinary one of BIG with a bet of 3.
  void MakeJacGame() {
    s.Bonus.big_active = true;
    s.Bonus.jac_wins_left = 8;
    s.Bonus.jac_games_left = 12;
  }

  // Declaration order matters: the machine is given the observer's address, and s is bound to the
  // machine's state, so each member must come after the one it depends on. On destruction the
  // observer outlives the machine.
  LeverObserver observer;
  RecordingMachine m;
  MachineState& s;
};

struct AcceptanceCase {
  const char* name;
  int symbol_ticks;
  int credits;
  bool replay_won;
  bool result_done;
  bool jac_game;
  bool reel_moving;
  bool accepted;
};

// Rows come in pairs around a limit: ticks 12 and 13, credits 2 and 3. A JAC game still needs 3
// credits although it bets only 1, and a replay needs none. The last three rows use 999 ticks so
// that the wait cannot be the cause of the refusal.
const AcceptanceCase kAcceptanceCases[] = {
    {"symbol ticks 12", 12, 360, false, true, false, false, false},
    {"symbol ticks 13", 13, 360, false, true, false, false, true},
    {"credit 3", 13, 3, false, true, false, false, true},
    {"credit 2", 13, 2, false, true, false, false, false},
    {"credit 2 in a JAC game", 13, 2, false, true, true, false, false},
    {"credit 3 in a JAC game", 13, 3, false, true, true, false, true},
    {"replay with credit 0", 13, 0, true, true, false, false, true},
    {"a reel still moving", 999, 360, false, true, false, true, false},
    {"result still being paid", 999, 360, false, false, false, false, false},
    {"replay while the result is paid", 999, 360, true, false, false, false, false},
};

TEST(LeverAcceptance, AcceptsOnlyWhenTheMachineIsReady) {
  for (const AcceptanceCase& c : kAcceptanceCases) {
    LeverObserver observer;
    // A new machine for each row, since an accepted lever changes the reels, credits and draws
    // that the next row would start from.
    RecordingMachine m({.seed = 1}, &observer);
    MachineState& s = m.state();
    s.SymbolTicks = c.symbol_ticks;
    s.Credits = c.credits;
    s.ReplayWon = c.replay_won;
    s.ResultDone = c.result_done;
    if (c.jac_game) {
      s.Bonus.reg_active = true;
      s.Bonus.jac_wins_left = 8;
    }
    // One moving reel is enough to refuse the lever. The first reel is left at rest, because its
    // start is the sign of acceptance below.
    s.Reels[2].Stopped = !c.reel_moving;
    const uint64_t state = s.Random.State();
    const uint32_t before = m.Now();
    // Drops the calls made so far, so that an empty list after a refused press proves that the
    // press itself made none.
    m.host().Clear();
    m.machine().Press(Input::Lever);
    EXPECT_EQ(!s.Reels[0].Stopped, c.accepted) << c.name;
    EXPECT_EQ(observer.levers.size(), c.accepted ? 1u : 0u) << c.name;
    if (!c.accepted) {
      // A refused lever does nothing at all.
      EXPECT_EQ(s.Credits, c.credits) << c.name;
      EXPECT_EQ(s.Random.State(), state) << c.name;
      EXPECT_EQ(m.Now(), before) << c.name;
      EXPECT_EQ(s.SymbolTicks, c.symbol_ticks) << c.name;
      EXPECT_EQ(s.ResultDone, c.result_done) << c.name;
      EXPECT_EQ(m.host().Lines(), std::vector<std::string>{}) << c.name << ": nothing asked of the host";
    }
  }
}

struct BetCase {
  const char* name;
  bool jac_game;
  bool replay_won;
  int bet;
  uint32_t pause_ms;
};

// Each pause is the time until the lever sound plus 280 ms with the lever pulled: 450 + 280 = 730
// for three medals, 180 + 280 = 460 for the single JAC medal, 0 + 280 for a replay.
const BetCase kBetCases[] = {
    {"ordinary game", false, false, 3, 730},
    {"JAC game", true, false, 1, 460},
    {"replay game", false, true, 0, 280},
};

TEST(LeverBet, TakesTheBetAndPausesForItsLength) {
  for (const BetCase& c : kBetCases) {
    RecordingMachine m;
    MachineState& s = m.state();
    s.SymbolTicks = 13;
    s.ReplayWon = c.replay_won;
    if (c.jac_game) {
      s.Bonus.big_active = true;
      s.Bonus.jac_wins_left = 8;
    }
    // A nonzero start shows that the bet is subtracted from the running net and does not replace
    // it: 50 becomes 47, 49 or stays 50.
    s.BonusNet = 50;
    const uint32_t before = m.Now();
    m.machine().Press(Input::Lever);
    EXPECT_EQ(m.Now() - before, c.pause_ms) << c.name;
    EXPECT_EQ(s.Credits, 360 - c.bet) << c.name;
    EXPECT_EQ(s.BonusNet, 50 - c.bet) << c.name;
    EXPECT_EQ(s.ReplayWon, c.replay_won) << c.name << ": the evaluation clears it, not the lever";
  }
}

// What the machine shows at each pause of the lever.
struct PauseView {
  uint32_t at;  // ms since the lever
  int credits;
  int bonus_net;
  bool lamp_flashing;
  bool lever_pulled;
};

TEST_F(Lever, BetsMedalByMedalWithTheLampAndTheLever) {
  const uint32_t start = m.Now();
  // The host reports only changes of the lamp and lever, so the hook keeps the latest state of
  // both and copies it into a view whenever a pause begins.
  bool lamp = false, lever = false;
  std::vector<PauseView> views;
  m.host().OnCall = [&](const HostCall& call) {
    if (call.line.starts_with("ShowControl BetLamp")) lamp = call.line.ends_with("on");
    if (call.line.starts_with("ShowControl Lever")) lever = call.line.ends_with("on");
    if (call.line.starts_with("Pause")) views.push_back({call.at - start, s.Credits, s.BonusNet, lamp, lever});
  };
  Pull();
  // The hook holds references to locals of this test, while the machine belongs to the fixture and
  // lives longer, so it must be removed before they go out of scope.
  m.host().OnCall = nullptr;

  // Each medal is taken before its first pause, then the lamp is on for 70 ms and off for 80,
  // which puts the medals at 0, 150 and 300. The seventh pause, at 450, is the one with the lever
  // pulled.
  const std::vector<PauseView> expected{
      {0, 359, -1, true, false},    {70, 359, -1, false, false}, {150, 358, -2, true, false},
      {220, 358, -2, false, false}, {300, 357, -3, true, false}, {370, 357, -3, false, false},
      {450, 357, -3, false, true},
  };
  // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
  // size.
  ASSERT_EQ(views.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(views[i].at, expected[i].at) << "pause " << i;
    EXPECT_EQ(views[i].credits, expected[i].credits) << "pause " << i;
    EXPECT_EQ(views[i].bonus_net, expected[i].bonus_net) << "pause " << i;
    EXPECT_EQ(views[i].lamp_flashing, expected[i].lamp_flashing) << "pause " << i;
    EXPECT_EQ(views[i].lever_pulled, expected[i].lever_pulled) << "pause " << i;
  }
  EXPECT_FALSE(lever) << "the lever is back at rest";
  // Each medal's credit count is shown before its pause.
  EXPECT_EQ(m.host().Lines("ShowReadout Credits").size(), 3u);
}

TEST_F(Lever, RedrawsTheReelsInTheJacLookBeforeTheBet) {
  MakeJacGame();
  std::vector<std::string> before_bet;
  m.host().OnCall = [&](const HostCall& call) {
    // Collects reel drawings only until the first bet lamp call, so any redraw later in the lever
    // is left out of the comparison.
    if (call.line.starts_with("ShowReel") && m.host().Lines("ShowControl BetLamp").empty())
      before_bet.push_back(call.line);
  };
  Pull();
  m.host().OnCall = nullptr;
  // Each reel dimmed, then its centre cell lit.
  EXPECT_EQ(before_bet, (std::vector<std::string>{"ShowReel 0 whole dim", "ShowReel 0 1 lit", "ShowReel 1 whole dim",
                                                  "ShowReel 1 1 lit", "ShowReel 2 whole dim", "ShowReel 2 1 lit"}));
  EXPECT_EQ(s.Credits, 359);
}

TEST_F(Lever, RedrawsTheReelsLitBeforeTheBetOfAnOrdinaryGame) {
  Pull();
  const std::vector<std::string> lines = m.host().Lines();
  // Guards the iterator range below, which would run past the end of a shorter list.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"ShowReel 0 whole lit", "ShowReel 1 whole lit", "ShowReel 2 whole lit",
                                      "ShowControl BetLamp on"}));
}

TEST_F(Lever, ClearsTheLastGameAndStartsTheReels) {
  // Fills the state with leftovers that differ from what a new game needs, so each check below
  // proves a reset and not a value that happened to be right.
  s.WinCells.fill(true);
  s.WinCellsDrawn.fill(true);
  s.LineFlashOn = true;
  s.FlashTicks = 40, s.PanelTicks = 30, s.StepFrames = 3, s.LampTicks = 7;
  for (ReelState& reel : s.Reels) reel.SlideLeft = 9, reel.StopPlanned = true;
  // Taken before the pull: starting the reels must leave them where they rested, as their movement
  // comes later.
  const std::array<int, 3> positions{s.Reels[0].Position, s.Reels[1].Position, s.Reels[2].Position};
  Pull();
  for (int r = 0; r < 3; ++r) {
    EXPECT_FALSE(s.Reels[r].Stopped);
    EXPECT_FALSE(s.Reels[r].StopRequested);
    EXPECT_FALSE(s.Reels[r].StopPlanned);
    // The slide allowance is set anew to 4, not merely cleared; the 9 above makes the difference
    // visible.
    EXPECT_EQ(s.Reels[r].SlideLeft, 4);
    EXPECT_EQ(s.Reels[r].Position, positions[r]);
  }
  EXPECT_EQ(s.WinCells, (std::array<bool, 9>{}));
  EXPECT_EQ(s.WinCellsDrawn, (std::array<bool, 9>{}));
  EXPECT_FALSE(s.LineFlashOn);
  EXPECT_FALSE(s.ResultDone);
  EXPECT_EQ(s.SymbolTicks, 0);
  EXPECT_EQ(s.FlashTicks, 0);
  EXPECT_EQ(s.PanelTicks, 0);
  EXPECT_EQ(s.StepFrames, 0);
  // Unlike the other counters set above, this one runs on across games and must keep its 7.
  EXPECT_EQ(s.LampTicks, 7);
  EXPECT_EQ(s.LastPayout, 99);
  EXPECT_EQ(m.host().Lines().back(), "ShowReadout Payout") << "the blank payout shown last";
}

struct CounterCase {
  const char* name;
  bool big_active, reg_active;
  int jac_wins;
  int play_games, total_games;  // after the lever, from 5 and 7
};

// Only the first row counts a game, 5 to 6 and 7 to 8. A bonus of either kind leaves both counters
// alone, in its ordinary and its JAC games.
const CounterCase kCounterCases[] = {
    {"ordinary game", false, false, 0, 6, 8},
    {"ordinary game of BIG", true, false, 0, 5, 7},
    {"JAC game of BIG", true, false, 8, 5, 7},
    {"JAC game of REG", false, true, 8, 5, 7},
};

TEST(LeverCounters, CountOrdinaryGamesAndRewriteTheLabelsAlways) {
  for (const CounterCase& c : kCounterCases) {
    RecordingMachine m;
    MachineState& s = m.state();
    s.SymbolTicks = 13;
    s.Bonus.big_active = c.big_active;
    s.Bonus.reg_active = c.reg_active;
    s.Bonus.jac_wins_left = c.jac_wins;
    s.PlayGames = 5;
    s.TotalGames = 7;
    // The counters are read at the moment their labels are written. A value of -1 would mean the
    // label was never written, and 5 in the first row would mean it was written before the count
    // went up.
    int play_games_shown = -1, total_games_shown = -1;
    m.host().OnCall = [&](const HostCall& call) {
      if (call.line == "ShowReadout PlayGames") play_games_shown = s.PlayGames;
      if (call.line == "ShowReadout TotalGames") total_games_shown = s.TotalGames;
    };
    m.machine().Press(Input::Lever);
    m.host().OnCall = nullptr;
    EXPECT_EQ(s.PlayGames, c.play_games) << c.name;
    EXPECT_EQ(s.TotalGames, c.total_games) << c.name;
    EXPECT_EQ(play_games_shown, c.play_games) << c.name;
    EXPECT_EQ(total_games_shown, c.total_games) << c.name;
    // Bonus games draw no notice, so the lever must leave both the level and its count at 0.
    if (c.big_active || c.reg_active) {
      EXPECT_EQ(s.NoticeLevel, 0) << c.name;
      EXPECT_EQ(s.NoticeCount, 0) << c.name;
    }
  }
}

TEST_F(Lever, ReportsTheDrawAfterTheNoticeLevel) {
  // 120 lies in the replay range of an ordinary game. With BIG held and a stale pay8, the draw
  // must keep big, add replay and drop pay8.
  s.LotteryValue = 120;
  s.Flags.big = true;
  s.Flags.pay8 = true;
  s.Random.SetState(0xFEEDFACECAFEBEEFULL);
  Pull();
  ASSERT_EQ(observer.levers.size(), 1u);
  const LeverEvent& e = observer.levers[0];
  EXPECT_EQ(e.kind, GameKind::Ordinary);
  EXPECT_EQ(e.bet, 3);
  EXPECT_EQ(e.lottery_value, 120);
  EXPECT_EQ(e.rng_before, 0xFEEDFACECAFEBEEFULL);
  // The event carries the flags as they were before the draw, so pay8 is still set here and replay
  // is not, the reverse of the state checked below.
  EXPECT_EQ(e.held, (RoleFlags{true, false, false, false, false, true}));
  EXPECT_EQ(observer.notice_at_call, s.NoticeLevel);
  // 360 less the bet of 3: the whole bet is paid by the time the observer is called.
  EXPECT_EQ(observer.credits_at_call, 357);
  EXPECT_TRUE(s.Flags.replay);
  EXPECT_FALSE(s.Flags.pay8);
}

TEST(LeverKinds, ReportTheGameKindAtAcceptance) {
  struct KindCase {
    bool big_active, reg_active;
    int jac_wins;
    GameKind kind;
    int bet;
  };
  // Wins left take precedence over the active bonus: the same big_active gives Big with 0 wins and
  // Jac with 8. Only the JAC kinds bet a single medal.
  const KindCase cases[] = {{false, false, 0, GameKind::Ordinary, 3},
                            {true, false, 0, GameKind::Big, 3},
                            {false, true, 0, GameKind::Reg, 3},
                            {true, false, 8, GameKind::Jac, 1},
                            {false, true, 8, GameKind::Jac, 1}};
  for (const KindCase& c : cases) {
    LeverObserver observer;
    RecordingMachine m({.seed = 1}, &observer);
    MachineState& s = m.state();
    s.SymbolTicks = 13;
    s.Bonus.big_active = c.big_active;
    s.Bonus.reg_active = c.reg_active;
    s.Bonus.jac_wins_left = c.jac_wins;
    m.machine().Press(Input::Lever);
    ASSERT_EQ(observer.levers.size(), 1u);
    EXPECT_EQ(observer.levers[0].kind, c.kind);
    EXPECT_EQ(observer.levers[0].bet, c.bet);
  }
}

// The sounds: one bet sound per medal, then the lever's.
std::vector<std::string> PlaysDuring(bool jac_game, bool replay_won) {
  // The times in the returned lines count from the press, because the start time is passed to
  // TimedLines; calls from before the press are cleared.
  RecordingMachine m;
  MachineState& s = m.state();
  s.SymbolTicks = 13;
  s.ReplayWon = replay_won;
  if (jac_game) s.Bonus.reg_active = true, s.Bonus.jac_wins_left = 8;
  const uint32_t start = m.Now();
  m.host().Clear();
  m.machine().Press(Input::Lever);
  return m.host().TimedLines("Play", start);
}

TEST(LeverSounds, OneBetSoundPerMedalThenTheLever) {
  // The lever sound follows the last medal by 150 ms in an ordinary game but by 180 ms in a JAC
  // game, and comes at once when a replay bets nothing.
  EXPECT_EQ(PlaysDuring(false, false),
            (std::vector<std::string>{"Play Medal @0", "Play Medal @150", "Play Medal @300", "Play Lever @450"}));
  EXPECT_EQ(PlaysDuring(true, false), (std::vector<std::string>{"Play Medal @0", "Play Lever @180"}));
  EXPECT_EQ(PlaysDuring(false, true), (std::vector<std::string>{"Play Lever @0"}));
}

}  // namespace
