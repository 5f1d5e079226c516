// The frame loop, frame by frame: reel motion, speed changes, stops, lamps, notices, timing.
#include <gtest/gtest.h>

#include <vector>

#include "layout/sheet_layout.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;

namespace {

// Counts what the stop control and the evaluation report.
class Recorder : public MachineObserver {
 public:
  void OnLever(const MachineSnapshot&, const LeverEvent&) override { ++levers; }
  void OnPlan(const MachineSnapshot&, const PlanEvent& event) override { plans.push_back(event); }
  void OnResult(const MachineSnapshot&, int) override { ++results; }
  // Kept whole because tests compare a plan's reel and position; for levers and results a count is
  // enough.
  std::vector<PlanEvent> plans;
  int levers = 0;
  int results = 0;
};

// Which sheet picture a window pixel came from: its sheet row, or -1.
int SheetRow(toolkit::TColor colour) {
  // Only the row is reported, since rows alone tell the dim, lit and normal pictures apart; the
  // column is read and dropped.
  int x = 0, y = 0;
  return testing_support::SheetPosition(colour, x, y) ? y : -1;
}

// Tests write the game state directly, run a counted number of frames and compare the state, the
// pixels or the recorder's counts. A reel starts at 1008 and a symbol is 48 pixels high, so the
// expected positions follow by subtraction.
class FrameLoop : public ::testing::Test {
 protected:
  FrameLoop() : m(MachineConfig{.settings = {.seed = 1}, .asset_dir = {}, .observer = &recorder}), f(m.form()) {}

  // The reels set spinning as the lever leaves them, without its bet and pauses.
  void StartReels() {
    // SymbolTicks and StepFrames go back to zero as well, so a test can count frames and symbol
    // heights from the start. With ResultDone cleared, the game is evaluated once the reels rest.
    for (ReelState& reel : StateOf(f).Reels) {
      reel.Stopped = false;
      reel.StopRequested = false;
      reel.StopPlanned = false;
      reel.SlideLeft = 4;
    }
    StateOf(f).ResultDone = false;
    StateOf(f).LineFlashOn = false;
    StateOf(f).SymbolTicks = 0;
    StateOf(f).StepFrames = 0;
  }

  // A stop whose slide is fixed by hand, so the stop control's choice does not matter.
  void PlanByHand(int r, int slide) {
    StateOf(f).Reels[r].StopRequested = true;
    // With StopPlanned already set, the frame loop does not ask the stop control for a plan and
    // uses the slide given here.
    StateOf(f).Reels[r].StopPlanned = true;
    StateOf(f).Reels[r].SlideLeft = slide;
  }

  uint32_t Now() { return m.clock().Now(); }

  // Sheet row of a pixel of reel r's window (box coordinates).
  int ReelSheetRow(int r, int x, int y) { return SheetRow(f.ReelBoxes[r]->Canvas().Pixel(x, y)); }
  // The pixel lies in the centre row, which stays lit in the JAC look, so a dim value here means
  // the whole reel is dark. Sheet rows from 48 on belong to the dim symbols.
  bool ReelLooksDim(int r) { return ReelSheetRow(r, 36, 80) >= 48; }

  // The order of these members matters: the machine is built with a pointer to the recorder, and f
  // refers to the machine's form. Destruction runs the other way, so the recorder outlives the
  // machine.
  Recorder recorder;
  Machine m;
  TForm1& f;
};

TEST_F(FrameLoop, AFrameLastsTenMillisecondsPlusTheSpeedSetting) {
  for (int speed : {2, 0, 99}) {
    StateOf(f).SpeedLevel = speed;
    const uint32_t start = Now();
    m.RunFrame();
    EXPECT_EQ(Now() - start, 10u + speed) << "Speed " << speed;
  }
}

TEST_F(FrameLoop, ALateFramePumpsOnceAndEndsWithoutCatchingUp) {
  // A handler that takes 30 ms, run from the frame's first wait.
  toolkit::TTimer slow(f);
  // The timer fires 1 ms into the frame and its handler takes 30, so the frame ends at 31 instead
  // of 12. The next one still lasts its full 12 and ends at 43; the 19 ms lost are not made up.
  slow.SetInterval(1);
  slow.OnTimer = [&](TObject*) {
    m.clock().Advance(30);
    slow.SetEnabled(false);
  };
  const uint32_t start = Now();
  m.RunFrame();
  EXPECT_EQ(Now() - start, 31u);
  m.RunFrame();
  EXPECT_EQ(Now() - start, 43u);
}

TEST_F(FrameLoop, AFrameAcrossTheClockWrapStillLastsItsTime) {
  // This is 6 ms before a 32-bit millisecond count wraps, so the 12 ms frame ends 6 ms after the
  // wrap. Elapsed() is read in 64 bits, which keeps the difference valid.
  m.clock().AdvanceTo(0xFFFFFFFAull);
  const uint64_t start = m.clock().Elapsed();
  m.RunFrame();
  EXPECT_EQ(m.clock().Elapsed() - start, 12u);
}

TEST_F(FrameLoop, InputIsHandledInsideTheWaitAndSeenByTheNextFrame) {
  m.backend().PostKey('A', Now() + 5);
  m.RunFrame();
  EXPECT_TRUE(StateOf(f).AutoMode);
}

TEST_F(FrameLoop, ClosingTheWindowEndsTheWaitAndNoGameStartsAfterIt) {
  StateOf(f).AutoMode = true;
  StateOf(f).SymbolTicks = 20;  // the lever would accept
  m.backend().PostKey(toolkit::VK_ESCAPE, Now() + 5);
  const uint32_t start = Now();
  m.RunFrame();
  EXPECT_TRUE(m.app().Terminated());
  // The frame ends when the key arrives, not after its usual 12 ms.
  EXPECT_EQ(Now() - start, 5u);
  EXPECT_EQ(recorder.levers, 0);
  EXPECT_EQ(StateOf(f).Credits, 360);
}

struct MotionRow {
  int frame;
  int position, step_frames, symbol_ticks;
};

TEST_F(FrameLoop, ReelsMoveTwelvePixelsAFrameAndCountSymbolHeights) {
  StartReels();
  // Four frames of 12 pixels make one symbol of 48: at frame 4 the reel is at 960, StepFrames
  // returns to 0 and SymbolTicks rises by one. Frame 40 is ten symbols on, 1008 - 480 = 528.
  const MotionRow rows[] = {
      {1, 996, 1, 0}, {2, 984, 2, 0}, {3, 972, 3, 0}, {4, 960, 0, 1}, {5, 948, 1, 1}, {8, 912, 0, 2}, {40, 528, 0, 10},
  };
  int frame = 0;
  for (const MotionRow& row : rows) {
    while (frame < row.frame) {
      m.RunFrame();
      ++frame;
    }
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(StateOf(f).Reels[r].Position, row.position) << "frame " << frame << " reel " << r;
    EXPECT_EQ(StateOf(f).StepFrames, row.step_frames) << "frame " << frame;
    EXPECT_EQ(StateOf(f).SymbolTicks, row.symbol_ticks) << "frame " << frame;
  }
}

TEST_F(FrameLoop, APositionBelowTheStripWrapsAround) {
  StartReels();
  for (ReelState& reel : StateOf(f).Reels) reel.Position = 48;
  m.RunFrame();
  // 48 - 12 = 36 is less than one symbol, so the strip's length of 1008 (21 symbols) is added.
  EXPECT_EQ(StateOf(f).Reels[0].Position, 1044);
}

struct SkipRow {
  int frame;
  int skip_level;  // set after this frame; -1 leaves it
  int position, reel_step;
};

void RunSkipTable(Machine& m, const std::vector<SkipRow>& rows) {
  TForm1& f = m.form();
  int frame = 0;
  for (const SkipRow& row : rows) {
    while (frame < row.frame) {
      m.RunFrame();
      ++frame;
    }
    EXPECT_EQ(StateOf(f).Reels[0].Position, row.position) << "frame " << frame;
    EXPECT_EQ(StateOf(f).ReelStep, row.reel_step) << "frame " << frame;
    // Set after the checks, so a row's level can show only in later frames. Level 0 counts as a
    // setting, which is why -1 means none.
    if (row.skip_level >= 0) f.ScrollBar2->SetPosition(row.skip_level);
  }
}

TEST_F(FrameLoop, ANewSkipSettingTakesEffectAtTheNextBoundary) {
  StartReels();
  // Switching at once would go from 996 to 948 and jump over the boundary at 960, where stops are
  // planned and reels rest. So the old step of 12 runs on to 960, and 48 applies from there.
  RunSkipTable(m, {
                      {1, 10, 996, 12},  // 48 pixels from the boundary at 960 on
                      {3, -1, 972, 12},
                      {4, -1, 960, 12},
                      {5, -1, 912, 48},
                      {6, -1, 864, 48},
                  });
  EXPECT_EQ(StateOf(f).SymbolTicks, 3);  // one per frame at a step of 48
}

TEST_F(FrameLoop, SkipTwoToThreeMakesTheReelsSlower) {
  f.ScrollBar2->SetPosition(2);
  StartReels();
  // Level 2 gives a step of 4 and level 3 a step of 3. The 44 pixels left from 1004 to 960 are no
  // multiple of 3, so the change has to wait for frame 12.
  RunSkipTable(m, {
                      {1, 3, 1004, 4},
                      {12, -1, 960, 4},
                      {13, -1, 957, 3},
                      {14, -1, 954, 3},
                  });
}

TEST_F(FrameLoop, ASkipSettingBetweenGamesWaitsForTheNextGame) {
  // At rest the setting moves the scroll bar but leaves ReelStep at 12; the first frame of the
  // next game picks it up, because the reels start on a boundary.
  f.ScrollBar2->SetPosition(10);
  m.RunFrames(3);
  EXPECT_EQ(StateOf(f).ReelStep, 12);
  StartReels();
  m.RunFrame();
  EXPECT_EQ(StateOf(f).ReelStep, 48);
  EXPECT_EQ(StateOf(f).Reels[0].Position, 960);
}

// The reels stand at 996 after one frame; the next boundary they reach is 960.
TEST(FrameLoopSlide, APlannedReelSlidesItsSlideAndRestsOnABoundary) {
  struct Case {
    int slide, rest;
  };
  // Each symbol of slide adds 48 pixels after 960: slide 1 rests at 912, slide 4 at 960 - 192 =
  // 768.
  for (const Case c : {Case{0, 960}, Case{1, 912}, Case{4, 768}}) {
    Machine fresh;
    TForm1& g = fresh.form();
    for (ReelState& reel : StateOf(g).Reels) reel.Stopped = false;
    StateOf(g).ResultDone = false;
    fresh.RunFrame();
    StateOf(g).Reels[0].StopRequested = true;
    StateOf(g).Reels[0].StopPlanned = true;
    StateOf(g).Reels[0].SlideLeft = c.slide;
    fresh.RunUntil([&g] { return StateOf(g).Reels[0].Stopped; }, 100);
    EXPECT_EQ(StateOf(g).Reels[0].Position, c.rest) << "slide " << c.slide;
    EXPECT_FALSE(StateOf(g).Reels[0].StopRequested);
    EXPECT_EQ(StateOf(g).Reels[0].SlideLeft, -1);
    fresh.RunFrames(3);
    EXPECT_EQ(StateOf(g).Reels[0].Position, c.rest) << "a resting reel stays";
    EXPECT_FALSE(StateOf(g).Reels[1].Stopped);
  }
}

TEST_F(FrameLoop, AStopPressedBetweenBoundariesIsPlannedAtTheNextOne) {
  StartReels();
  StateOf(f).SymbolTicks = 11;
  m.RunFrame();  // 996
  f.PaintBox4MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0);
  ASSERT_TRUE(StateOf(f).Reels[0].StopRequested);
  m.RunFrames(3);  // 984, 972, 960: the boundary is reached by the move
  EXPECT_TRUE(recorder.plans.empty());
  // A frame looks for a boundary before it moves the reels, so the one reached at 960 is acted on
  // only in the following frame.
  m.RunFrame();
  ASSERT_EQ(recorder.plans.size(), 1u);
  EXPECT_EQ(recorder.plans[0].reel, 0);
  EXPECT_EQ(recorder.plans[0].position, 960);
  EXPECT_TRUE(StateOf(f).Reels[0].StopPlanned);
  m.RunUntil([this] { return StateOf(f).Reels[0].Stopped; }, 200);
  EXPECT_EQ(StateOf(f).Reels[0].Position % 48, 0);
  EXPECT_EQ(recorder.plans.size(), 1u);
}

TEST_F(FrameLoop, TheStopButtonsLightWhenSymbolTicksReachesTen) {
  StartReels();
  // A slide of 100 symbols takes 400 frames at this step, so reel 1 is still moving when the
  // buttons are checked.
  PlanByHand(1, 100);  // still sliding: its button stays dark
  // The lit button's picture starts at sheet row 97, so row 20 of the box must come from row 117.
  const auto lit = [this](int r) { return SheetRow(f.StopButtonBoxes[r]->Canvas().Pixel(20, 20)) == 97 + 20; };
  // Forty frames bring SymbolTicks to 10 at the very end of the last one; the lamps are drawn from
  // it one frame later.
  m.RunFrames(40);
  EXPECT_EQ(StateOf(f).SymbolTicks, 10);
  EXPECT_FALSE(lit(0));
  m.RunFrame();
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  EXPECT_TRUE(lit(2));
}

TEST_F(FrameLoop, TheReelsOfTheNoticeTurnDarkAsTheyComeToRest) {
  StartReels();
  StateOf(f).NoticeLevel = 2;
  StateOf(f).NoticeCount = 0;
  for (int r = 0; r < 3; ++r) {
    PlanByHand(r, 0);
    m.RunUntil([this, r] { return StateOf(f).Reels[r].Stopped; }, 100);
    if (r < 2) {
      EXPECT_TRUE(ReelLooksDim(r)) << "reel " << r;
    }
    // NoticeCount goes 1, 2, 2: it stops at NoticeLevel, and the third reel comes to rest without
    // a notice.
    EXPECT_EQ(StateOf(f).NoticeCount, std::min(r + 1, 2));
  }
  EXPECT_FALSE(ReelLooksDim(2));
}

TEST_F(FrameLoop, InAJacGameMovingReelsShowOnlyTheirCentreRowLit) {
  StartReels();
  StateOf(f).Bonus.jac_wins_left = 8;
  m.RunFrame();
  for (int r = 0; r < 3; ++r) {
    EXPECT_GE(ReelSheetRow(r, 10, 30), 48) << "top row dim, reel " << r;
    EXPECT_LT(ReelSheetRow(r, 10, 80), 48) << "centre row lit, reel " << r;
    EXPECT_GE(ReelSheetRow(r, 10, 130), 48) << "bottom row dim, reel " << r;
  }
}

TEST_F(FrameLoop, AutoModePressesOneStopButtonAFrame) {
  StartReels();
  StateOf(f).AutoMode = true;
  StateOf(f).SymbolTicks = 11;
  m.RunFrame();
  EXPECT_TRUE(StateOf(f).Reels[0].StopRequested);
  EXPECT_FALSE(StateOf(f).Reels[1].StopRequested);
  EXPECT_FALSE(StateOf(f).Reels[2].StopRequested);
  // The press sets the count back from 11 to 5, below the ten at which the buttons light.
  EXPECT_EQ(StateOf(f).SymbolTicks, 5);
}

TEST_F(FrameLoop, AutoModePlaysGameAfterGame) {
  StateOf(f).AutoMode = true;
  ASSERT_TRUE(m.RunUntil([this] { return recorder.results >= 3; }, 5000));
  EXPECT_GE(recorder.levers, 3);
  // Three games with three reels each, and every stop is planned exactly once.
  EXPECT_EQ(recorder.plans.size(), 9u);
}

TEST_F(FrameLoop, TheResultIsEvaluatedOnceEvenWhenNoReelMoved) {
  // The reels already rest, so clearing the flag is enough to trigger the evaluation; it sets the
  // flag again, which keeps the next two frames from repeating it.
  StateOf(f).ResultDone = false;
  m.RunFrames(3);
  EXPECT_EQ(recorder.results, 1);
  EXPECT_TRUE(StateOf(f).ResultDone);
}

TEST_F(FrameLoop, TheTickCountersStopAt999AndSymbolTicksCountsAtRest) {
  StateOf(f).LineFlashOn = false;
  StateOf(f).SymbolTicks = 3;
  StateOf(f).StepFrames = 0;
  // Eight frames are two symbol heights even with the reels at rest, so 3 becomes 5. Without the
  // limit, the same eight frames would later take 999 to 1001.
  m.RunFrames(8);
  EXPECT_EQ(StateOf(f).SymbolTicks, 5);
  StateOf(f).SymbolTicks = 999;
  StateOf(f).FlashTicks = StateOf(f).PanelTicks = StateOf(f).LampTicks = 998;
  m.RunFrames(8);
  EXPECT_EQ(StateOf(f).SymbolTicks, 999);
  EXPECT_EQ(StateOf(f).FlashTicks, 999);
  EXPECT_EQ(StateOf(f).PanelTicks, 999);
  EXPECT_EQ(StateOf(f).LampTicks, 999);
}

}  // namespace
