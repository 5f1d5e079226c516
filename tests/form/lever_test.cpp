// The lever: when it is accepted, the bet medal by medal, its pauses, pictures, sounds and
// counters, and the state it leaves for the new game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "sound/recording_sound_device.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;
using testing_support::SheetColour;

namespace {

// Pulls the lever through the form's mouse handler on a virtual clock and checks what one pull
// does, from acceptance to the spinning reels. Each test first writes the state the lever is to
// find, then pulls; the handler runs through the bet and its pauses before it returns. What
// happens in between is caught by this observer, which notes the lever event and the state at that
// moment, by a hook run before each sleep, and by the recorded sound calls. A pull counts as
// accepted when the first reel is no longer stopped.
class LeverObserver : public MachineObserver {
 public:
  // The level and the credits are copied during the call, so a test can tell what was already
  // settled when the lever was reported.
  void OnLever(const MachineSnapshot& form, const LeverEvent& event) override {
    levers.push_back(event);
    notice_at_call = form.NoticeLevel;
    credits_at_call = form.Credits;
  }
  std::vector<LeverEvent> levers;
  // -1 means that no lever has been reported yet.
  int notice_at_call = -1;
  int credits_at_call = -1;
};

// The machine reports through this pointer on later pulls, so the observer must outlive the
// machine built from the configuration.
MachineConfig Observed(LeverObserver& observer) {
  MachineConfig config;
  config.observer = &observer;
  return config;
}

// Starts each test with 13 symbol ticks, the lowest count at which the lever is accepted.
class Lever : public ::testing::Test {
 protected:
  Lever() : m(Observed(observer)), f(m.form()) { StateOf(f).SymbolTicks = 13; }

  // Returns only after the whole bet: on an ordinary game the clock has then moved on by 730 ms.
  void Pull() { f.PaintBox7MouseDown(f.PaintBox7, TMouseButton::mbLeft, 0, 0, 0); }
  bool Accepted() const { return !StateOf(f).Reels[0].Stopped; }
  uint64_t Now() { return m.clock().Elapsed(); }
  // The JAC wins left, together with an active bonus, are what make the next game a JAC game.
  void MakeJacGame() {
    StateOf(f).Bonus.big_active = true;
    StateOf(f).Bonus.jac_wins_left = 8;
    StateOf(f).Bonus.jac_games_left = 12;
  }

  // The order matters: m is built with the observer's address, and f is taken from m.
  LeverObserver observer;
  Machine m;
  TForm1& f;
};

// The state before a pull, and whether the lever must be accepted in it.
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

// The rows come mostly in pairs around a limit: 12 and 13 ticks, credit 2 and 3. A JAC game bets
// one medal but still needs a credit of 3, while a replay needs none. The last three rows have 999
// ticks, so the wait cannot be the reason for their refusal.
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
    Machine m(Observed(observer));
    TForm1& f = m.form();
    StateOf(f).SymbolTicks = c.symbol_ticks;
    StateOf(f).Credits = c.credits;
    StateOf(f).ReplayWon = c.replay_won;
    StateOf(f).ResultDone = c.result_done;
    if (c.jac_game) {
      StateOf(f).Bonus.reg_active = true;
      StateOf(f).Bonus.jac_wins_left = 8;
    }
    // The third reel is the one set moving, because the first reel's flag is what shows acceptance
    // below.
    StateOf(f).Reels[2].Stopped = !c.reel_moving;
    // Generator and clock are noted before the pull, since a refused lever must neither draw a
    // number nor pause.
    const uint64_t state = StateOf(f).Random.State();
    const uint64_t before = m.clock().Elapsed();
    f.PaintBox7MouseDown(f.PaintBox7, TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(!StateOf(f).Reels[0].Stopped, c.accepted) << c.name;
    EXPECT_EQ(observer.levers.size(), c.accepted ? 1u : 0u) << c.name;
    if (!c.accepted) {
      // A refused lever does nothing at all.
      EXPECT_EQ(StateOf(f).Credits, c.credits) << c.name;
      EXPECT_EQ(StateOf(f).Random.State(), state) << c.name;
      EXPECT_EQ(m.clock().Elapsed(), before) << c.name;
      EXPECT_EQ(StateOf(f).SymbolTicks, c.symbol_ticks) << c.name;
      EXPECT_EQ(StateOf(f).ResultDone, c.result_done) << c.name;
    }
  }
}

struct BetCase {
  const char* name;
  bool jac_game;
  bool replay_won;
  int bet;
  uint64_t pause_ms;
};

// The pause is the time of the bet plus 280 ms for the lever: 3 * 150 + 280 = 730 for three
// medals, 180 + 280 = 460 for the single JAC medal, and 280 alone for a replay.
const BetCase kBetCases[] = {
    {"ordinary game", false, false, 3, 730},
    {"JAC game", true, false, 1, 460},
    {"replay game", false, true, 0, 280},
};

TEST(LeverBet, TakesTheBetAndPausesForItsLength) {
  for (const BetCase& c : kBetCases) {
    Machine machine;
    TForm1& form = machine.form();
    StateOf(form).SymbolTicks = 13;
    StateOf(form).ReplayWon = c.replay_won;
    if (c.jac_game) {
      StateOf(form).Bonus.big_active = true;
      StateOf(form).Bonus.jac_wins_left = 8;
    }
    // Starting the net at 50 shows the bet being subtracted from it: 47, 49 or 50 is left.
    StateOf(form).BonusNet = 50;
    const uint64_t before = machine.clock().Elapsed();
    form.PaintBox7MouseDown(form.PaintBox7, TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(machine.clock().Elapsed() - before, c.pause_ms) << c.name;
    EXPECT_EQ(StateOf(form).Credits, 360 - c.bet) << c.name;
    EXPECT_EQ(StateOf(form).BonusNet, 50 - c.bet) << c.name;
    EXPECT_EQ(StateOf(form).ReplayWon, c.replay_won) << c.name << ": the evaluation clears it, not the lever";
  }
}

// What the window shows at each pause of the handler.
struct PauseView {
  uint64_t at;  // ms since the lever
  int credits;
  int bonus_net;
  bool lamp_flashing;
  bool lever_pulled;
};

TEST_F(Lever, BetsMedalByMedalWithTheLampAndTheLever) {
  // A picture is recognised by its top left pixel, so the colours are taken from the same corner
  // on the sheet.
  const toolkit::TColor flash = SheetColour(sheet::kPictures[static_cast<int>(sheet::Picture::BetLampFlash)].box.left,
                                            sheet::kPictures[static_cast<int>(sheet::Picture::BetLampFlash)].box.top);
  const toolkit::TColor pulled = SheetColour(sheet::kPictures[static_cast<int>(sheet::Picture::LeverPulled)].box.left,
                                             sheet::kPictures[static_cast<int>(sheet::Picture::LeverPulled)].box.top);
  const uint64_t start = Now();
  std::vector<PauseView> views;
  // The hook runs before each sleep of the handler, when the window shows what the player sees
  // during that pause.
  m.app().OnBeforeSleep = [&] {
    views.push_back({Now() - start, StateOf(f).Credits, StateOf(f).BonusNet,
                     m.WindowPixel(layout::kBetLampX, layout::kBetLampY) == flash,
                     m.WindowPixel(layout::kLever.left, layout::kLever.top) == pulled});
  };
  Pull();
  // The hook refers to locals of this test, while the machine lives on after them, so it is
  // removed at once.
  m.app().OnBeforeSleep = nullptr;

  // Each medal is taken as its lamp lights, stays lit for 70 ms and is followed by 80 ms of dark:
  // 0, 150 and 300 ms. The lever goes down at 450 ms, after the third.
  const std::vector<PauseView> expected{
      {0, 359, -1, true, false},    {70, 359, -1, false, false}, {150, 358, -2, true, false},
      {220, 358, -2, false, false}, {300, 357, -3, true, false}, {370, 357, -3, false, false},
      {450, 357, -3, false, true},
  };
  ASSERT_EQ(views.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(views[i].at, expected[i].at) << "pause " << i;
    EXPECT_EQ(views[i].credits, expected[i].credits) << "pause " << i;
    EXPECT_EQ(views[i].bonus_net, expected[i].bonus_net) << "pause " << i;
    EXPECT_EQ(views[i].lamp_flashing, expected[i].lamp_flashing) << "pause " << i;
    EXPECT_EQ(views[i].lever_pulled, expected[i].lever_pulled) << "pause " << i;
  }
  const toolkit::TColor lever = SheetColour(sheet::kPictures[static_cast<int>(sheet::Picture::Lever)].box.left,
                                            sheet::kPictures[static_cast<int>(sheet::Picture::Lever)].box.top);
  // The last pause ends without another sleep to record it, so the lever's return to rest is
  // checked after the pull.
  EXPECT_EQ(m.WindowPixel(layout::kLever.left, layout::kLever.top), lever);
}

TEST_F(Lever, RedrawsTheReelsInTheJacLookBeforeTheBet) {
  MakeJacGame();
  // All cells are lit first, so that the dim outer rows can only come from the lever's own redraw;
  // the check below confirms this start.
  for (int r = 0; r < 3; ++r) f.DrawReelLit(r);
  // Compares one pixel of a cell with the reel strip: cells are 48 pixels high, and the strip's
  // current position appears 8 pixels below the top of the reel's box.
  const auto shows = [&](int r, int row, const TBitmap& image) {
    const int x = layout::ReelBox(r).left, y = layout::ReelBox(r).top + 8 + 48 * row;
    return m.WindowPixel(x, y) == image.Pixels().Pixel(0, StateOf(f).Reels[r].Position + 48 * row);
  };
  ASSERT_FALSE(shows(0, 0, *f.ReelPictures[0].DimImage));
  std::vector<bool> jac_look;
  m.app().OnBeforeSleep = [&] {
    // Only the first pause counts, so a redraw that came later in the bet would fail.
    if (!jac_look.empty()) return;
    // In the JAC look the middle row is lit and the rows above and below it are dim.
    for (int r = 0; r < 3; ++r)
      jac_look.push_back(shows(r, 0, *f.ReelPictures[r].DimImage) && shows(r, 1, *f.ReelPictures[r].Image) &&
                         shows(r, 2, *f.ReelPictures[r].DimImage));
  };
  Pull();
  m.app().OnBeforeSleep = nullptr;
  EXPECT_EQ(jac_look, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(StateOf(f).Credits, 359);
}

TEST_F(Lever, ClearsTheLastGameAndStartsTheReels) {
  // Everything the lever should reset is first given a value it cannot have afterwards, so a field
  // left alone is noticed.
  StateOf(f).WinCells.fill(true);
  StateOf(f).WinCellsDrawn.fill(true);
  StateOf(f).LineFlashOn = true;
  StateOf(f).FlashTicks = 40, StateOf(f).PanelTicks = 30, StateOf(f).StepFrames = 3, StateOf(f).LampTicks = 7;
  for (ReelState& reel : StateOf(f).Reels) reel.SlideLeft = 9, reel.StopPlanned = true;
  // The positions are copied before the pull because the reels must start from where they stood.
  const std::array<int, 3> positions{StateOf(f).Reels[0].Position, StateOf(f).Reels[1].Position,
                                     StateOf(f).Reels[2].Position};
  Pull();
  for (int r = 0; r < 3; ++r) {
    EXPECT_FALSE(StateOf(f).Reels[r].Stopped);
    EXPECT_FALSE(StateOf(f).Reels[r].StopRequested);
    EXPECT_FALSE(StateOf(f).Reels[r].StopPlanned);
    // The slide is set back to 4, not to zero.
    EXPECT_EQ(StateOf(f).Reels[r].SlideLeft, 4);
    EXPECT_EQ(StateOf(f).Reels[r].Position, positions[r]);
  }
  EXPECT_EQ(StateOf(f).WinCells, (std::array<bool, 9>{}));
  EXPECT_EQ(StateOf(f).WinCellsDrawn, (std::array<bool, 9>{}));
  EXPECT_FALSE(StateOf(f).LineFlashOn);
  // With the result open again, a second pull is refused until this game has been paid.
  EXPECT_FALSE(StateOf(f).ResultDone);
  EXPECT_EQ(StateOf(f).SymbolTicks, 0);
  EXPECT_EQ(StateOf(f).FlashTicks, 0);
  EXPECT_EQ(StateOf(f).PanelTicks, 0);
  EXPECT_EQ(StateOf(f).StepFrames, 0);
  // The lamp ticks are the exception: they run on through the lever.
  EXPECT_EQ(StateOf(f).LampTicks, 7);
  // 99 is the value that leaves the payout display blank.
  EXPECT_EQ(StateOf(f).LastPayout, 99);
}

// A bonus state and the two game counters expected after one pull.
struct CounterCase {
  const char* name;
  bool big_active, reg_active;
  int jac_wins;
  int play_games, total_games;  // after the lever, from 5 and 7
};

// Only a game outside a bonus is counted, from 5 and 7 to 6 and 8; ordinary games within a BIG are
// not.
const CounterCase kCounterCases[] = {
    {"ordinary game", false, false, 0, 6, 8},
    {"ordinary game of BIG", true, false, 0, 5, 7},
    {"JAC game of BIG", true, false, 8, 5, 7},
    {"JAC game of REG", false, true, 8, 5, 7},
};

TEST(LeverCounters, CountOrdinaryGamesAndRewriteTheLabelsAlways) {
  for (const CounterCase& c : kCounterCases) {
    Machine m;
    TForm1& f = m.form();
    StateOf(f).SymbolTicks = 13;
    StateOf(f).Bonus.big_active = c.big_active;
    StateOf(f).Bonus.reg_active = c.reg_active;
    StateOf(f).Bonus.jac_wins_left = c.jac_wins;
    StateOf(f).PlayGames = 5;
    StateOf(f).TotalGames = 7;
    // A caption no counter could produce shows that the labels are rewritten even when the numbers
    // stay the same.
    f.Label20->SetCaption("stale");
    f.Label24->SetCaption("stale");
    f.PaintBox7MouseDown(f.PaintBox7, TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(StateOf(f).PlayGames, c.play_games) << c.name;
    EXPECT_EQ(StateOf(f).TotalGames, c.total_games) << c.name;
    EXPECT_EQ(f.Label20->Caption, std::to_string(c.play_games)) << c.name;
    EXPECT_EQ(f.Label24->Caption, std::to_string(c.total_games)) << c.name;
    if (c.big_active || c.reg_active) {
      // Within a bonus the lever leaves no notice behind.
      EXPECT_EQ(StateOf(f).NoticeLevel, 0) << c.name;
      EXPECT_EQ(StateOf(f).NoticeCount, 0) << c.name;
    }
  }
}

TEST_F(Lever, ReportsTheDrawAfterTheNoticeLevel) {
  // The lottery value and the generator are fixed before the pull, so the event can be compared
  // with exact values.
  StateOf(f).LotteryValue = 120;
  StateOf(f).Flags.big = true;
  StateOf(f).Flags.pay8 = true;
  StateOf(f).Random.SetState(0xFEEDFACECAFEBEEFULL);
  Pull();
  ASSERT_EQ(observer.levers.size(), 1u);
  const LeverEvent& e = observer.levers[0];
  EXPECT_EQ(e.kind, GameKind::Ordinary);
  EXPECT_EQ(e.bet, 3);
  EXPECT_EQ(e.lottery_value, 120);
  EXPECT_EQ(e.rng_before, 0xFEEDFACECAFEBEEFULL);
  // The event carries the flags as they were before the draw, here big and pay8, although pay8 is
  // gone once the pull is over.
  EXPECT_EQ(e.held, (RoleFlags{true, false, false, false, false, true}));
  // The level reported equals the final one and all three medals are already paid, 360 - 3 = 357,
  // so the report comes after both.
  EXPECT_EQ(observer.notice_at_call, StateOf(f).NoticeLevel);
  EXPECT_EQ(observer.credits_at_call, 357);
  EXPECT_TRUE(StateOf(f).Flags.replay);
  EXPECT_FALSE(StateOf(f).Flags.pay8);
}

TEST(LeverKinds, ReportTheGameKindAtAcceptance) {
  struct KindCase {
    bool big_active, reg_active;
    int jac_wins;
    GameKind kind;
    int bet;
  };
  // JAC wins left decide first and give a JAC game with a bet of 1 in either bonus; without them
  // the active bonus names the kind and the bet is 3.
  const KindCase cases[] = {{false, false, 0, GameKind::Ordinary, 3},
                            {true, false, 0, GameKind::Big, 3},
                            {false, true, 0, GameKind::Reg, 3},
                            {true, false, 8, GameKind::Jac, 1},
                            {false, true, 8, GameKind::Jac, 1}};
  for (const KindCase& c : cases) {
    LeverObserver observer;
    Machine m(Observed(observer));
    TForm1& f = m.form();
    StateOf(f).SymbolTicks = 13;
    StateOf(f).Bonus.big_active = c.big_active;
    StateOf(f).Bonus.reg_active = c.reg_active;
    StateOf(f).Bonus.jac_wins_left = c.jac_wins;
    f.PaintBox7MouseDown(f.PaintBox7, TMouseButton::mbLeft, 0, 0, 0);
    ASSERT_EQ(observer.levers.size(), 1u);
    EXPECT_EQ(observer.levers[0].kind, c.kind);
    EXPECT_EQ(observer.levers[0].bet, c.bet);
  }
}

// The sounds, on the recording sound system: one bet sound per medal, then the lever's.
class LeverSounds : public ::testing::Test {
 protected:
  // Pulls once on a new recorded machine and returns each sound played as its file and the
  // milliseconds since the pull, such as w05.wav@450.
  std::vector<std::string> PlaysDuring(bool jac_game, bool replay_won) {
    sound_fixture::RecordedMachine recorded;
    TForm1& f = recorded.form();
    StateOf(f).SymbolTicks = 13;
    StateOf(f).ReplayWon = replay_won;
    if (jac_game) StateOf(f).Bonus.reg_active = true, StateOf(f).Bonus.jac_wins_left = 8;
    // Times are taken relative to this moment, since the machine's clock need not stand at zero.
    const uint32_t start = recorded.machine().clock().Now();
    f.PaintBox7MouseDown(f.PaintBox7, TMouseButton::mbLeft, 0, 0, 0);
    std::vector<std::string> plays;
    for (const platform::SoundCall& call : recorded.system().Calls())
      if (call.operation == "Play") plays.push_back(call.label + "@" + std::to_string(call.time - start));
    return plays;
  }
};

TEST_F(LeverSounds, OneBetSoundPerMedalThenTheLever) {
  // The sounds fall on the steps of the bet: a medal every 150 ms, then the lever at 450. The
  // single JAC medal is followed by the lever at 180, and a replay has the lever at once.
  EXPECT_EQ(PlaysDuring(false, false),
            (std::vector<std::string>{"w01.wav@0", "w01.wav@150", "w01.wav@300", "w05.wav@450"}));
  EXPECT_EQ(PlaysDuring(true, false), (std::vector<std::string>{"w01.wav@0", "w05.wav@180"}));
  EXPECT_EQ(PlaysDuring(false, true), (std::vector<std::string>{"w05.wav@0"}));
}

}  // namespace
