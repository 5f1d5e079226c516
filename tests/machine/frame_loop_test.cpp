// The frame loop, frame by frame: reel motion, speed changes, stops, lamps, notices, timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/machine/spinning_reels.h"
#include "tests/support/recording_machine.h"

using testing_support::RecordingMachine;

namespace {

// Counts what the stop control and the evaluation report.
class Recorder : public MachineObserver {
 public:
  void OnLever(const MachineSnapshot&, const LeverEvent&) override { ++levers; }
  // Keeps the whole event, because the tests read the reel and the position of a plan as well as
  // the number of plans.
  void OnPlan(const MachineSnapshot&, const PlanEvent& event) override { plans.push_back(event); }
  void OnResult(const MachineSnapshot&, int) override { ++results; }
  std::vector<PlanEvent> plans;
  int levers = 0;
  int results = 0;
};

// The tests share one machine with a fixed seed and set its state directly through s, so a frame
// can be checked from a known start without playing a game up to it.
class FrameLoop : public ::testing::Test {
 protected:
  FrameLoop() : m({.seed = 1}, &recorder), s(m.state()) {}

  // The reels set spinning as the lever leaves them, without its bet and pauses.
  void StartReels() {
    SetReelsSpinning(s);
    s.LineFlashOn = false;
    s.SymbolTicks = 0;
    // A new machine starts with StepFrames at 1. Without this reset the first symbol height would
    // be counted a frame early.
    s.StepFrames = 0;
  }

  // A stop whose slide is fixed by hand, so the stop control's choice does not matter.
  void PlanByHand(int r, int slide) {
    // With StopPlanned already set, the reel just slides the given number of symbols from the next
    // boundary and no plan is asked for.
    s.Reels[r].StopRequested = true;
    s.Reels[r].StopPlanned = true;
    s.Reels[r].SlideLeft = slide;
  }

  // The three cells of reel r as shown, top to bottom, e.g. "DLD".
  std::string ReelLooks(int r) { return m.host().Cells().substr(3 * r, 3); }

  // The order of these members matters: m is given the recorder's address, and s is bound to m's
  // state, so each must be built after the one it uses.
  Recorder recorder;
  RecordingMachine m;
  MachineState& s;
};

// The frame time is 10 + Speed: 12 milliseconds at the starting value of 2, 10 at 0 and 109 at 99.
TEST_F(FrameLoop, AFrameLastsTenMillisecondsPlusTheSpeedSetting) {
  for (int speed : {2, 0, 99}) {
    s.SpeedLevel = speed;
    const uint32_t start = m.Now();
    m.host().Clear();
    m.machine().RunFrame();
    EXPECT_EQ(m.Now() - start, 10u + speed) << "Speed " << speed;
    EXPECT_EQ(m.host().Lines("WaitUntil"), std::vector<std::string>{"WaitUntil " + std::to_string(start + 10 + speed)})
        << "one wait for the frame's deadline, Speed " << speed;
  }
}

struct MotionRow {
  int frame;
  int position, step_frames, symbol_ticks;
};

// From 1008 a reel loses 12 a frame, so after 4 frames it has gone 48, one symbol height:
// StepFrames returns to 0 and SymbolTicks goes up by one. After 40 frames it has gone 480, which
// gives 528 and 10 ticks.
TEST_F(FrameLoop, ReelsMoveTwelvePixelsAFrameAndCountSymbolHeights) {
  StartReels();
  const MotionRow rows[] = {
      {1, 996, 1, 0}, {2, 984, 2, 0}, {3, 972, 3, 0}, {4, 960, 0, 1}, {5, 948, 1, 1}, {8, 912, 0, 2}, {40, 528, 0, 10},
  };
  int frame = 0;
  for (const MotionRow& row : rows) {
    while (frame < row.frame) {
      m.machine().RunFrame();
      ++frame;
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(s.Reels[r].Position, row.position) << "frame " << frame << " reel " << r;
    EXPECT_EQ(s.StepFrames, row.step_frames) << "frame " << frame;
    EXPECT_EQ(s.SymbolTicks, row.symbol_ticks) << "frame " << frame;
  }
  EXPECT_EQ(m.host().Cells(), "LLLLLLLLL") << "moving reels shown lit";
}

// 48 - 12 is 36, below the lowest boundary, and the strip length of 1008 is added: 1044.
TEST_F(FrameLoop, APositionBelowTheStripWrapsAround) {
  StartReels();
  for (ReelState& reel : s.Reels) reel.Position = 48;
  m.machine().RunFrame();
  EXPECT_EQ(s.Reels[0].Position, 1044);
}

// The position and step are checked first, and only then is skip_level set, so a new setting can
// show from the following frame at the earliest.
struct SkipRow {
  int frame;
  int skip_level;  // set after this frame; -1 leaves it
  int position, reel_step;
};

void RunSkipTable(RecordingMachine& m, const std::vector<SkipRow>& rows) {
  int frame = 0;
  for (const SkipRow& row : rows) {
    while (frame < row.frame) {
      m.machine().RunFrame();
      ++frame;
    }
    EXPECT_EQ(m.state().Reels[0].Position, row.position) << "frame " << frame;
    EXPECT_EQ(m.state().ReelStep, row.reel_step) << "frame " << frame;
    if (row.skip_level >= 0) m.machine().SetSkip(row.skip_level);
  }
}

// At 996 only 36 pixels are left to the boundary at 960, less than the new step of 48. The old
// step of 12 therefore goes on until 960, and from there each frame moves a whole symbol.
TEST_F(FrameLoop, ANewSkipSettingTakesEffectAtTheNextBoundary) {
  StartReels();
  RunSkipTable(m, {
                      {1, 10, 996, 12},  // 48 pixels from the boundary at 960 on
                      {3, -1, 972, 12},
                      {4, -1, 960, 12},
                      {5, -1, 912, 48},
                      {6, -1, 864, 48},
                  });
  // Frames 1 to 4 make up one symbol height at 12 pixels; frames 5 and 6 add one each.
  EXPECT_EQ(s.SymbolTicks, 3);  // one per frame at a step of 48
}

// Skip 2 moves 4 pixels a frame, so 12 frames cover the 48 down to 960. Changing to 3 at 1004
// would miss that boundary, since the 44 pixels left are not a multiple of 3.
TEST_F(FrameLoop, SkipTwoToThreeMakesTheReelsSlower) {
  m.machine().SetSkip(2);
  StartReels();
  RunSkipTable(m, {
                      {1, 3, 1004, 4},
                      {12, -1, 960, 4},
                      {13, -1, 957, 3},
                      {14, -1, 954, 3},
                  });
}

// Frames at rest leave ReelStep at 12 although the setting has changed. The first frame of the
// game takes it over before moving, so the reel goes from 1008 straight to 960.
TEST_F(FrameLoop, ASkipSettingBetweenGamesWaitsForTheNextGame) {
  m.machine().SetSkip(10);
  m.RunFrames(3);
  EXPECT_EQ(s.ReelStep, 12);
  StartReels();
  m.machine().RunFrame();
  EXPECT_EQ(s.ReelStep, 48);
  EXPECT_EQ(s.Reels[0].Position, 960);
}

// The reels stand at 996 after one frame; the next boundary they reach is 960.
TEST(FrameLoopSlide, APlannedReelSlidesItsSlideAndRestsOnABoundary) {
  // The slide counts symbols past the next boundary: 960 - 4 * 48 is 768, and a slide of 0 rests
  // at 960 itself.
  struct Case {
    int slide, rest;
  };
  for (const Case c : {Case{0, 960}, Case{1, 912}, Case{4, 768}}) {
    RecordingMachine fresh;
    MachineState& g = fresh.state();
    for (ReelState& reel : g.Reels) reel.Stopped = false;
    g.ResultDone = false;
    fresh.machine().RunFrame();
    g.Reels[0].StopRequested = true;
    g.Reels[0].StopPlanned = true;
    g.Reels[0].SlideLeft = c.slide;
    fresh.RunUntil([&g] { return g.Reels[0].Stopped; }, 100);
    EXPECT_EQ(g.Reels[0].Position, c.rest) << "slide " << c.slide;
    EXPECT_FALSE(g.Reels[0].StopRequested);
    // A SlideLeft of -1 marks a reel that has finished its slide.
    EXPECT_EQ(g.Reels[0].SlideLeft, -1);
    fresh.RunFrames(3);
    EXPECT_EQ(g.Reels[0].Position, c.rest) << "a resting reel stays";
    EXPECT_FALSE(g.Reels[1].Stopped);
  }
}

TEST_F(FrameLoop, AStopPressedBetweenBoundariesIsPlannedAtTheNextOne) {
  StartReels();
  // Stops are refused up to a count of 10, so 11 lets the press below through.
  s.SymbolTicks = 11;
  m.machine().RunFrame();  // 996
  m.machine().Press(Input::Stop1);
  ASSERT_TRUE(s.Reels[0].StopRequested);
  // The third move ends on 960, but the plan is made only at the start of the next frame, before
  // the reel moves on. It therefore carries 960 as its position.
  m.RunFrames(3);  // 984, 972, 960: the boundary is reached by the move
  EXPECT_TRUE(recorder.plans.empty());
  m.machine().RunFrame();
  ASSERT_EQ(recorder.plans.size(), 1u);
  EXPECT_EQ(recorder.plans[0].reel, 0);
  EXPECT_EQ(recorder.plans[0].position, 960);
  EXPECT_TRUE(s.Reels[0].StopPlanned);
  m.RunUntil([this] { return s.Reels[0].Stopped; }, 200);
  EXPECT_EQ(s.Reels[0].Position % 48, 0);
  EXPECT_EQ(recorder.plans.size(), 1u);
}

// The tenth tick is counted in frame 40, and the buttons light in frame 41. Reel 1 already has a
// stop requested, so no call may be logged for its button.
TEST_F(FrameLoop, TheStopButtonsLightWhenSymbolTicksReachesTen) {
  StartReels();
  PlanByHand(1, 100);  // still sliding: its button stays dark
  const auto lit = [this](int r) { return m.host().Active(StopButtonOf(r)); };
  m.RunFrames(40);
  EXPECT_EQ(s.SymbolTicks, 10);
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(m.host().Lines("ShowControl StopButton").empty());
  m.machine().RunFrame();
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  EXPECT_TRUE(lit(2));
  EXPECT_EQ(m.host().Lines("ShowControl StopButton2").size(), 0u);
}

// With a level of 2 the first two reels to stop go dark and NoticeCount follows them up to 2; the
// third stays lit.
TEST_F(FrameLoop, TheReelsOfTheNoticeTurnDarkAsTheyComeToRest) {
  StartReels();
  s.NoticeLevel = 2;
  s.NoticeCount = 0;
  for (int r = 0; r < 3; ++r) {
    PlanByHand(r, 0);
    m.RunUntil([this, r] { return s.Reels[r].Stopped; }, 100);
    if (r < 2) {
      EXPECT_EQ(ReelLooks(r), "DDD") << "reel " << r;
    }
    EXPECT_EQ(s.NoticeCount, std::min(r + 1, 2));
  }
  EXPECT_EQ(ReelLooks(2), "LLL");
}

TEST_F(FrameLoop, InAJacGameMovingReelsShowOnlyTheirCentreRowLit) {
  StartReels();
  // The remaining JAC wins alone switch on this look: neither bonus is marked active here.
  s.Bonus.jac_wins_left = 8;
  m.machine().RunFrame();
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(ReelLooks(r)[0], 'D') << "top row dim, reel " << r;
    EXPECT_EQ(ReelLooks(r)[1], 'L') << "centre row lit, reel " << r;
    EXPECT_EQ(ReelLooks(r)[2], 'D') << "bottom row dim, reel " << r;
  }
}

TEST_F(FrameLoop, AutoModePressesOneStopButtonAFrame) {
  StartReels();
  s.AutoMode = true;
  s.SymbolTicks = 11;
  m.machine().RunFrame();
  EXPECT_TRUE(s.Reels[0].StopRequested);
  EXPECT_FALSE(s.Reels[1].StopRequested);
  EXPECT_FALSE(s.Reels[2].StopRequested);
  // The press also puts SymbolTicks back from 11 to 5, so the wait before the next stop is shorter
  // than the one after the lever.
  EXPECT_EQ(s.SymbolTicks, 5);
}

TEST_F(FrameLoop, AutoModePlaysGameAfterGame) {
  s.AutoMode = true;
  ASSERT_TRUE(m.RunUntil([this] { return recorder.results >= 3; }, 5000));
  EXPECT_GE(recorder.levers, 3);
  // Three plans for each of the three games; the run ends with the third result, before a fourth
  // game can add any.
  EXPECT_EQ(recorder.plans.size(), 9u);
  EXPECT_GE(m.host().Lines("Play Lever").size(), 3u);
}

// All reels are at rest from the start, so the unset ResultDone alone brings on the evaluation. It
// is set by then, and the other two frames report nothing more.
TEST_F(FrameLoop, TheResultIsEvaluatedOnceEvenWhenNoReelMoved) {
  s.ResultDone = false;
  m.RunFrames(3);
  EXPECT_EQ(recorder.results, 1);
  EXPECT_TRUE(s.ResultDone);
}

// Eight frames at four to a tick bring SymbolTicks from 3 to 5 with no reel moving. The other
// counters start at 998, so that eight more frames would carry them past 999 if they were not held
// there.
TEST_F(FrameLoop, TheTickCountersStopAt999AndSymbolTicksCountsAtRest) {
  s.LineFlashOn = false;
  s.SymbolTicks = 3;
  s.StepFrames = 0;
  m.RunFrames(8);
  EXPECT_EQ(s.SymbolTicks, 5);
  s.SymbolTicks = 999;
  s.FlashTicks = s.PanelTicks = s.LampTicks = 998;
  m.RunFrames(8);
  EXPECT_EQ(s.SymbolTicks, 999);
  EXPECT_EQ(s.FlashTicks, 999);
  EXPECT_EQ(s.PanelTicks, 999);
  EXPECT_EQ(s.LampTicks, 999);
}

}  // namespace
