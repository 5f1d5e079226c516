// The frame loop: the idle handler that runs the machine one frame at a time, back to back.
#include <algorithm>

#include "app/step_table.h"
#include "app/unit1.h"
#include "reels/reel_window.h"

namespace {

// The frame counters stop counting here.
constexpr int kTickCap = 999;

// The stop buttons light when SymbolTicks reaches this value and accept presses above it.
constexpr int kStopButtonsLight = 10;

void CountCapped(int& ticks) { ticks = std::min(ticks + 1, kTickCap); }

bool AllStopped(const TForm1& f) {
  return f.Reels[0].Stopped && f.Reels[1].Stopped && f.Reels[2].Stopped;
}

// The clock wraps after 49.7 days; the difference keeps a deadline just beyond the wrap from
// ending its frame at once, and a wait that overshoots the wrap from lasting another 49 days.
bool DeadlineReached(uint32_t now, uint32_t deadline) { return static_cast<int32_t>(now - deadline) >= 0; }

// A reel is handed to the stop control at the first symbol boundary after its stop press.
bool ReadyForPlan(const ReelRecord& reel) {
  return reel.StopRequested && reel_window::IsSymbolBoundary(reel.Position) && !reel.StopPlanned;
}

// Auto mode presses the buttons as the player would click them.
void ClickStopButton(TForm1& f, int r) {
  switch (r) {
    case 0: f.PaintBox4MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0); break;
    case 1: f.PaintBox5MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0); break;
    default: f.PaintBox6MouseDown(&f, TMouseButton::mbLeft, 0, 0, 0); break;
  }
}

// One frame of reel r: speed change, slide countdown, button lamp, notice, auto stop, move.
void AdvanceReel(TForm1& f, int r, bool was_moving) {
  ReelRecord& reel = f.Reels[r];
  const bool at_boundary = reel_window::IsSymbolBoundary(reel.Position);

  // A new Skip setting takes effect only at a symbol boundary, so every boundary is passed exactly.
  const int step = StepTable[f.SkipLevel];
  if (at_boundary && step != f.ReelStep && !reel.Stopped) {
    f.ReelStep = step;
    f.StepFrames = 0;
  }

  if (reel.StopRequested && at_boundary) {
    reel.SlideLeft -= 1;
    if (reel.SlideLeft == -1) {
      reel.Stopped = true;
      reel.StopRequested = false;
    }
  }

  if (f.SymbolTicks == kStopButtonsLight && !reel.StopRequested && !reel.Stopped)
    f.StopButtonBoxes[r]->Canvas().Draw(0, 0, *f.StopButtonLitImage);

  if (was_moving && reel.Stopped && f.NoticeCount < f.NoticeLevel && f.NoticeLevel > 0) {
    f.NoticeCount += 1;
    f.DrawReelDim(r);
  }

  if (f.AutoMode && f.SymbolTicks > kStopButtonsLight && !reel.StopRequested && !reel.Stopped)
    ClickStopButton(f, r);

  if (!reel.Stopped) {
    reel.Position = reel_window::MovedPosition(reel.Position, f.ReelStep);
    if (f.JacWinsLeft > 0) {
      // The JAC look: the whole window dim but its centre row.
      f.DrawReelDim(r);
      f.DrawCellLit(r, 1);
    } else {
      f.DrawReelLit(r);
    }
  }
}

void MoveReels(TForm1& f) {
  const bool was_moving[3] = {!f.Reels[0].Stopped, !f.Reels[1].Stopped, !f.Reels[2].Stopped};
  f.RefreshReelWindow();
  for (int r = 0; r < 3; ++r)
    if (f.JacWinsLeft > 0 && ReadyForPlan(f.Reels[r])) f.PlanJacStop(r);
  for (int r = 0; r < 3; ++r)
    if (f.JacWinsLeft == 0 && ReadyForPlan(f.Reels[r])) f.PlanOrdinaryStop(r);
  for (int r = 0; r < 3; ++r) AdvanceReel(f, r, was_moving[r]);
}

void AdvanceFrameCounters(TForm1& f) {
  f.StepFrames += 1;
  if (f.StepFrames == kSymbolHeight / f.ReelStep) {
    f.StepFrames = 0;
    CountCapped(f.SymbolTicks);
  }
  CountCapped(f.FlashTicks);
  CountCapped(f.PanelTicks);
  CountCapped(f.LampTicks);
}

}  // namespace

void TForm1::RunFrame(TObject*, bool& Done) {
  const uint32_t FrameDeadline = Application().TimeGetTime() + SpeedLevel + 10;

  if (!AllStopped(*this)) MoveReels(*this);

  // Also in frames in which no reel moved: a game whose last reel came to rest is evaluated once.
  if (AllStopped(*this) && !ResultDone) EvaluateResult();

  // Each of these tests its own conditions.
  CheckBonusEnd();
  BlinkWinCells();
  BlinkTopPanel();
  BlinkBigLamp();

  AdvanceFrameCounters(*this);

  // Input handlers and the lottery timer run only here, between the frames' own steps.
  WaitForFrameDeadline(FrameDeadline);

  Done = false;

  // After the window has closed no further game may start.
  if (Application().Terminated()) return;
  if (AllStopped(*this) && ResultDone && AutoMode) PaintBox7MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
}

// Pumps messages at least once, then sleeps on the event queue until the deadline: the frame never
// ends early, a late frame is not shortened, and the processor idles while nothing happens.
void TForm1::WaitForFrameDeadline(uint32_t deadline) {
  toolkit::TApplication& application = Application();
  for (;;) {
    application.ProcessMessages();
    if (application.Terminated()) return;
    if (DeadlineReached(Application().TimeGetTime(), deadline)) return;
    application.WaitForMessages(deadline);
  }
}
