// The frame loop: the idle handler that runs the machine one frame at a time, back to back.
#include <algorithm>

#include "machine/step_table.h"
#include "machine/symbol_ticks.h"
#include "form/unit1.h"
#include "machine/reel_window.h"

namespace {

void CountCapped(int& ticks) { ticks = std::min(ticks + 1, symbol_ticks::kCap); }

// A reel is handed to the stop control at the first symbol boundary after its stop press.
bool ReadyForPlan(const ReelState& reel) {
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

// What one frame's reels share: the step the Skip setting asks for, and whether anything drawn
// can be seen (a window without pixels skips the reels' pictures, which change nothing else).
struct FrameSettings {
  int step;
  bool pixels;
};

// One frame of reel r: speed change, slide countdown and notice, button lamp, auto stop, move. A
// reel changes speed and comes to rest only at a symbol boundary.
void AdvanceReel(TForm1& f, MachineState& m, int r, const FrameSettings& frame) {
  ReelState& reel = m.Reels[r];
  const bool was_moving = !reel.Stopped;
  // A reel at rest waits for the lever.
  if (!was_moving && !reel.StopRequested) return;

  if (reel_window::IsSymbolBoundary(reel.Position)) {
    // A new Skip setting takes effect only at a symbol boundary, so every boundary is passed exactly.
    if (was_moving && frame.step != m.ReelStep) {
      m.ReelStep = frame.step;
      m.StepFrames = 0;
    }
    if (reel.StopRequested) {
      reel.SlideLeft -= 1;
      if (reel.SlideLeft == -1) {
        reel.Stopped = true;
        reel.StopRequested = false;
        // A reel that comes to rest while a notice is due rests dark.
        if (was_moving && m.NoticeCount < m.NoticeLevel && m.NoticeLevel > 0) {
          m.NoticeCount += 1;
          f.DrawReelDim(r);
        }
      }
    }
  }
  if (reel.Stopped) return;

  if (!reel.StopRequested) {
    if (frame.pixels && m.SymbolTicks == symbol_ticks::kStopButtonsReady)
      f.StopButtonBoxes[r]->Canvas().Draw(0, 0, *f.StopButtonLitImage);
    if (m.AutoMode && m.SymbolTicks > symbol_ticks::kStopButtonsReady) ClickStopButton(f, r);
  }

  reel.Position = reel_window::MovedPosition(reel.Position, m.ReelStep);
  if (!frame.pixels) return;
  if (m.InJacGame()) {
    // The JAC look: the whole window dim but its centre row.
    f.DrawReelDim(r);
    f.DrawCellLit(r, 1);
  } else {
    f.DrawReelLit(r);
  }
}

// The loops over the three reels are unrolled: they run in every frame of every game.
void MoveReels(TForm1& f, MachineState& m) {
  f.RefreshReelWindow();
  // A JAC game's reels stop by the JAC stop control, every other game's by the ordinary one.
  const bool jac = m.InJacGame();
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) {
    if (!ReadyForPlan(m.Reels[r])) continue;
    if (jac)
      f.PlanJacStop(r);
    else
      f.PlanOrdinaryStop(r);
  }
  const FrameSettings frame{StepTable[m.SkipLevel], f.HasPixels()};
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) AdvanceReel(f, m, r, frame);
}

void AdvanceFrameCounters(MachineState& m) {
  m.StepFrames += 1;
  if (m.StepFrames == kSymbolHeight / m.ReelStep) {
    m.StepFrames = 0;
    CountCapped(m.SymbolTicks);
  }
  CountCapped(m.FlashTicks);
  CountCapped(m.PanelTicks);
  CountCapped(m.LampTicks);
}

}  // namespace

void TForm1::RunFrame(TObject*, bool& Done) {
  const uint32_t FrameDeadline = Application().TimeGetTime() + machine_.SpeedLevel + 10;

  bool all_stopped = AllReelsStopped();
  if (!all_stopped) {
    MoveReels(*this, machine_);
    all_stopped = AllReelsStopped();
  }

  // Also in frames in which no reel moved: a game whose last reel came to rest is evaluated once.
  if (all_stopped && !machine_.ResultDone) EvaluateResult();

  // Each of these tests its own conditions.
  CheckBonusEnd();
  BlinkWinCells();
  BlinkTopPanel();
  BlinkBigLamp();

  AdvanceFrameCounters(machine_);

  // Input handlers and the lottery timer run only here, between the frames' own steps.
  WaitForFrameDeadline(FrameDeadline);

  Done = false;

  // After the window has closed no further game may start.
  if (Application().Terminated()) return;
  if (AllReelsStopped() && machine_.ResultDone && machine_.AutoMode)
    PaintBox7MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
}

// Pumps messages at least once, then sleeps on the event queue until the deadline: the frame never
// ends early, a late frame is not shortened, and the processor idles while nothing happens.
void TForm1::WaitForFrameDeadline(uint32_t deadline) { Application().PumpUntil(deadline); }
