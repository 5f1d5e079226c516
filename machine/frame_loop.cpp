// The frame loop: one frame of the machine, run back to back by its host.
#include <algorithm>

#include "machine/machine.h"
#include "machine/reel_window.h"
#include "machine/step_table.h"
#include "machine/symbol_ticks.h"
#include "machine/timed_rules.h"

namespace {

void CountCapped(int& ticks) { ticks = std::min(ticks + 1, symbol_ticks::kCap); }

// A reel is handed to the stop control at the first symbol boundary after its stop press.
bool ReadyForPlan(const ReelState& reel) {
  return reel.StopRequested && reel_window::IsSymbolBoundary(reel.Position) && !reel.StopPlanned;
}

}  // namespace

void SlotMachine::RunFrame() {
  const uint32_t FrameDeadline = host_.Now() + FrameMs();

  bool all_stopped = state_.AllReelsStopped();
  if (!all_stopped) {
    MoveReels();
    all_stopped = state_.AllReelsStopped();
  }

  // Also in frames in which no reel moved: a game whose last reel came to rest is evaluated once.
  if (all_stopped && !state_.ResultDone) EvaluateResult();

  // Each of these tests its own conditions.
  CheckBonusEnd();
  BlinkWinCells();
  BlinkTopPanel();
  BlinkBigLamp();

  AdvanceFrameCounters();
  EndFrame(FrameDeadline);
}

void SlotMachine::EndFrame(uint32_t deadline) {
  // Input and the lottery timer reach the machine only here, between the frames' own steps. The
  // wait lets them through at least once, and the frame never ends early.
  host_.WaitUntil(deadline);

  // After the window has closed no further game may start.
  if (host_.Terminated()) return;
  if (state_.AllReelsStopped() && state_.ResultDone && state_.AutoMode) Press(Input::Lever);
}

// The loops over the three reels are unrolled: they run in every frame of every game.
void SlotMachine::MoveReels() {
  PlanReadyReels();
  // The step the Skip setting asks for, and whether anything drawn can be seen (a host without
  // pictures skips the reels' pictures, which change nothing else).
  const int step = StepTable[state_.SkipLevel];
  const bool pictures = host_.ShowsPictures();
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) AdvanceReel(r, step, pictures);
}

void SlotMachine::PlanReadyReels() {
  RefreshReelWindow();
  // A JAC game's reels stop by the JAC stop control, every other game's by the ordinary one.
  const bool jac = state_.InJacGame();
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) {
    if (!ReadyForPlan(state_.Reels[r])) continue;
    if (jac)
      PlanJacStop(r);
    else
      PlanOrdinaryStop(r);
  }
}

bool SlotMachine::AnyReelReadyForPlan() const {
  return ReadyForPlan(state_.Reels[0]) || ReadyForPlan(state_.Reels[1]) || ReadyForPlan(state_.Reels[2]);
}

// One frame of reel r: speed change, slide countdown and notice, button lamp, auto stop, move. A
// reel changes speed and comes to rest only at a symbol boundary.
void SlotMachine::AdvanceReel(int r, int step, bool pictures) {
  ReelState& reel = state_.Reels[r];
  const bool was_moving = !reel.Stopped;
  // A reel at rest waits for the lever.
  if (!was_moving && !reel.StopRequested) return;

  if (reel_window::IsSymbolBoundary(reel.Position)) {
    // A new Skip setting takes effect only at a symbol boundary, so every boundary is passed exactly.
    if (was_moving && step != state_.ReelStep) {
      state_.ReelStep = step;
      state_.StepFrames = 0;
    }
    if (reel.StopRequested) {
      reel.SlideLeft -= 1;
      if (reel.SlideLeft == -1) {
        reel.Stopped = true;
        reel.StopRequested = false;
        // A reel that comes to rest while a notice is due rests dark.
        if (was_moving && timed_rules::NoticeDue(state_)) {
          state_.NoticeCount += 1;
          host_.ShowReel(r, kWholeReel, false);
        }
      }
    }
  }
  if (reel.Stopped) return;

  if (!reel.StopRequested) {
    if (pictures && timed_rules::StopButtonsLightNow(state_)) host_.ShowControl(StopButtonOf(r), true);
    // Auto mode presses the buttons as the player would.
    if (state_.AutoMode && timed_rules::StopButtonsCounted(state_)) PressStopButton(r);
  }

  reel.Position = reel_window::MovedPosition(reel.Position, state_.ReelStep);
  if (!pictures) return;
  if (state_.InJacGame()) {
    // The JAC look: the whole window dim but its centre row.
    host_.ShowReel(r, kWholeReel, false);
    host_.ShowReel(r, 1, true);
  } else {
    host_.ShowReel(r, kWholeReel, true);
  }
}

void SlotMachine::AdvanceFrameCounters() {
  state_.StepFrames += 1;
  if (state_.StepFrames == FramesPerSymbol(state_.ReelStep)) {
    state_.StepFrames = 0;
    CountCapped(state_.SymbolTicks);
  }
  CountCapped(state_.FlashTicks);
  CountCapped(state_.PanelTicks);
  CountCapped(state_.LampTicks);
}

// A window changes only when its reel passes a symbol boundary: it is copied again only then. The
// frame loop asks for this in every frame in which a reel moves, hence the unrolled loop.
void SlotMachine::RefreshReelWindow() {
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r) {
    const int top = reel_window::TopStripIndex(state_.Reels[r].Position);
    if (top == state_.ReelWindowTop[r]) continue;
    state_.ReelWindow[r] = reel_window::kWindowTable[r][top];
    state_.ReelWindowTop[r] = top;
  }
}
