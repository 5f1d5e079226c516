// Quiet frames run at once. Whatever a frame could do besides (bring a reel to rest while a notice
// is due or as the last to rest, evaluate a result, end a bonus) makes the frame it happens in not
// quiet. A lamp's blink is quiet for a host without pictures: it only turns the lamp's phase and
// starts its count again, which the stretch works out for all its frames at once. Three things
// may still sit in or at the edges of quiet frames: a reel's plan, which comes first in its frame,
// may open them; auto mode's press of a stop button, which only marks its reel, may come in any of
// them; auto mode's lever, which comes last in its frame, may close them.
#include <algorithm>
#include <array>

#include "machine/quiet_stretch.h"

#include "machine/machine.h"
#include "machine/reel_window.h"
#include "machine/step_table.h"
#include "machine/symbol_ticks.h"
#include "machine/timed_rules.h"

using timed_rules::FramesUntilBoundary;

SlotMachine::QuietRun SlotMachine::RunQuietFrames(int limit) { return QuietStretch(*this).RunQuietFrames(limit); }

namespace {

// The count of the reels' pace (StepFrames and SymbolTicks) as `frames` frames leave it. Kept
// inline: a stretch counts once or twice.
[[gnu::always_inline]] inline void AdvanceSymbolCount(MachineState& m, int frames) {
  const int frames_per_symbol = FramesPerSymbol(m.ReelStep);
  const int step_frames = m.StepFrames + frames;
  // A symbol a frame (the highest Skip), or a stretch that ends within the symbol it starts in or
  // in the next: no division for those.
  if (frames_per_symbol == 1) {
    m.StepFrames = 0;
    m.SymbolTicks = std::min(m.SymbolTicks + frames, symbol_ticks::kCap);
  } else if (step_frames < frames_per_symbol) {
    m.StepFrames = step_frames;
  } else if (step_frames < 2 * frames_per_symbol) {
    m.StepFrames = step_frames - frames_per_symbol;
    m.SymbolTicks = std::min(m.SymbolTicks + 1, symbol_ticks::kCap);
  } else {
    m.StepFrames = step_frames % frames_per_symbol;
    m.SymbolTicks = std::min(m.SymbolTicks + step_frames / frames_per_symbol, symbol_ticks::kCap);
  }
}

}  // namespace

void QuietStretch::RunLampFrames(int frames) {
  MachineState& m = m_;
  // A lamp that blinks an odd number of times ends as after one blink, an even number as after
  // two: only those are made. Nothing else in the stretch reads a lamp or changes whether it blinks.
  const auto count = [frames](bool blinks, int& ticks, int period, auto&& toggle) {
    if (!blinks) {
      ticks = std::min(ticks + frames, symbol_ticks::kCap);
      return;
    }
    const timed_rules::Blinks blinked = timed_rules::BlinksWithin(ticks, period, frames);
    if (blinked.count > 0) toggle();
    if (blinked.count > 1 && blinked.count % 2 == 0) toggle();
    ticks = blinked.ticks;
  };
  count(m.LineFlashOn && m.ResultDone, m.FlashTicks, timed_rules::kWinCellTicks, [this] { machine_.ToggleWinCells(); });
  const int panel_period = timed_rules::PanelBlinkPeriod(m);
  count(panel_period > 0, m.PanelTicks, panel_period, [this] { machine_.TogglePanel(); });
  count(m.Bonus.big_active && m.InJacGame(), m.LampTicks, timed_rules::kBigLampTicks,
        [this] { machine_.ToggleBigLamp(); });
}

int QuietStretch::QuietFramesAhead(const MachineState& m, int limit, bool blinks_quiet) {
  return Ahead(m, limit, blinks_quiet).frames;
}

QuietStretch::QuietAhead QuietStretch::Ahead(const MachineState& m, int limit, bool blinks_quiet) {
  if (limit <= 0 || m.ReelStep <= 0) return {};
  const int frames_per_symbol = FramesPerSymbol(m.ReelStep);
  if (m.StepFrames >= frames_per_symbol) return {};
  const bool moving = !m.AllReelsStopped();
  // A game whose reels have all come to rest is evaluated in the next frame.
  if (!moving && !m.ResultDone) return {};
  // A new Skip setting waits for a boundary to take effect.
  if (moving && StepTable[m.SkipLevel] != m.ReelStep) return {};
  if (m.InBonus())
    for (const bonus::End end : bonus::kEndsInOrder)
      if (bonus::IsDue(end, m.Bonus)) return {};

  // A reel that comes to rest with no notice due does nothing else, so long as another reel turns
  // on: when the last one rests, the game is evaluated in the same frame.
  const int waiting = m.FirstReelAwaitingStop();
  const bool buttons_waiting = waiting >= 0;
  const bool rests_quietly = buttons_waiting && !timed_rules::NoticeDue(m);

  int quiet = limit;
  // The frame by which every sliding reel has come to rest; `limit` if one may slide on past it.
  int slides_over = 0;
  for (const ReelState& reel : m.Reels) {
    if (reel.Stopped) {
      if (reel.StopRequested) return {};
      continue;
    }
    if (!reel.StopRequested) continue;
    // A stopping reel plans its slide at its first boundary, then counts the slide down by one at
    // each boundary and comes to rest at the one that takes it below 0. Counting down alone is quiet.
    const int first = FramesUntilBoundary(reel.Position, m.ReelStep, limit);
    if (!reel.StopPlanned) {
      // Planned at its next boundary (one it stands at now is planned before the count).
      if (first == 0) return {};
      quiet = std::min(quiet, first);
      slides_over = limit;
      continue;
    }
    const int rest = static_cast<int>(
        std::min<long long>(limit, first + static_cast<long long>(reel.SlideLeft) * frames_per_symbol));
    slides_over = std::max(slides_over, rest);
    if (!rests_quietly) quiet = std::min(quiet, rest);
  }
  // Auto mode presses a turning reel's button as soon as the stop buttons take presses. The press
  // only marks the reel, which turns on to its next boundary, where its plan opens a frame: when
  // every sliding reel has come to rest in an earlier frame, the frames up to that plan are quiet
  // (the next press is a few symbols away).
  int press = limit;
  if (m.AutoMode && buttons_waiting) {
    press = timed_rules::FramesUntilStopButtonsReady(m, limit);
    const bool slides_at_press = m.AnyReelSliding() && slides_over >= press;
    if (slides_at_press || press == limit) {
      quiet = std::min(quiet, press);
    } else {
      // A symbol a frame: every frame starts at a boundary, the one after the press's too.
      int to_plan = 0;
      if (frames_per_symbol > 1) {
        const ReelState& pressed = m.Reels[waiting];
        const int moved = reel_window::PixelsMoved(press + 1LL, m.ReelStep);
        to_plan = FramesUntilBoundary(reel_window::MovedPosition(pressed.Position, moved), m.ReelStep, limit);
      }
      quiet = static_cast<int>(std::min<long long>(quiet, press + 1LL + to_plan));
    }
  }
  // Auto mode pulls the lever at the end of each frame in which the reels rest; a lever that is
  // too soon is refused without effect. The frame whose count makes it ready may be the last quiet
  // one: its end, the wait and the lever, is the frame's own.
  if (m.AutoMode && !moving) quiet = std::min(quiet, timed_rules::FramesUntilLeverReady(m, limit));
  if (!blinks_quiet) quiet = std::min(quiet, timed_rules::FramesUntilLampsBlink(m, limit));
  return {std::max(0, quiet), press, waiting};
}

SlotMachine::QuietRun QuietStretch::RunQuietFrames(int limit) {
  SlotMachine::QuietRun run;
  const bool blinks_quiet = !machine_.host_.ShowsPictures();
  while (!machine_.host_.Terminated()) {
    // A plan is the first thing its frame does, and draws from the generator before that frame's
    // wait lets the timer tick: made here, it leaves its frame as quiet as any other. When the
    // frame still acts, the frame loop finds the reel planned.
    if (machine_.AnyReelReadyForPlan()) machine_.PlanReadyReels();
    const int left = limit - run.frames;
    const QuietAhead ahead = Ahead(m_, left, blinks_quiet);
    const int frames = ahead.frames;
    if (frames <= 0) {
      run.next_frame_acts = left > 0;
      return run;
    }
    const uint32_t end = machine_.host_.Now() + static_cast<uint32_t>(frames) * machine_.FrameMs();
    const QuietEnd how = RunQuietStretch(frames, ahead.press, ahead.waiting);
    run.frames += frames;
    // The frames' waits: the timer ticks through them, and input is let through at their end as
    // at the next frame's start. The last frame ends as every frame does, with auto mode's lever:
    // the frame whose count readies it pulls it, and so does one whose wait let through a press
    // of the auto mode key. A lever's pauses let input come due: the frame after it starts anew.
    machine_.EndFrame(end);
    if (how == QuietEnd::Lever || machine_.host_.Now() != end) return run;
    if (how == QuietEnd::BeforeActingFrame) {
      run.next_frame_acts = frames < left;
      return run;
    }
  }
  return run;
}

QuietStretch::QuietEnd QuietStretch::RunQuietStretch(int frames, int press, int waiting) {
  MachineState& m = m_;
  if (!m.AllReelsStopped()) {
    // The window is refreshed at the start of each frame, before the reels move: it shows where
    // the reels stood at the start of the last frame.
    const int before_last = reel_window::PixelsMoved(frames - 1, m.ReelStep);
    const int all = reel_window::PixelsMoved(frames, m.ReelStep);
    const int frames_per_symbol = FramesPerSymbol(m.ReelStep);
    std::array<int, 3> start{};
    for (int r = 0; r < 3; ++r) {
      ReelState& reel = m.Reels[r];
      start[r] = reel.Position;
      if (reel.Stopped) continue;
      // The boundaries a planned slide passed: each took one off it, and the one that took it below
      // 0 brought the reel to rest there.
      if (reel.StopRequested) {
        const int first = FramesUntilBoundary(reel.Position, m.ReelStep, frames);
        const int boundaries = first < frames ? (frames - first + frames_per_symbol - 1) / frames_per_symbol : 0;
        if (boundaries > reel.SlideLeft) {
          const long long rest_frame = first + static_cast<long long>(reel.SlideLeft) * frames_per_symbol;
          reel.Position = reel_window::MovedPosition(start[r], reel_window::PixelsMoved(rest_frame, m.ReelStep));
          reel.SlideLeft = -1;
          reel.Stopped = true;
          reel.StopRequested = false;
          continue;
        }
        reel.SlideLeft -= boundaries;
      }
      reel.Position = reel_window::MovedPosition(start[r], before_last);
    }
    machine_.RefreshReelWindow();
    for (int r = 0; r < 3; ++r)
      if (!m.Reels[r].Stopped) m.Reels[r].Position = reel_window::MovedPosition(start[r], all);
  }
  // Auto mode may press the first turning reel's button in one of the frames: the press comes
  // before that frame's count. A pressed reel is planned at its next boundary, which may open the
  // next quiet frames.
  RunLampFrames(frames);
  if (!m.AutoMode || waiting < 0 || press >= frames) {
    AdvanceSymbolCount(m, frames);
    if (m.AutoMode && m.AllReelsStopped() && timed_rules::LeverReady(m)) return QuietEnd::Lever;
  } else {
    AdvanceSymbolCount(m, press);
    machine_.PressStopButton(waiting);
    AdvanceSymbolCount(m, frames - press);
  }
  return m.AnyReelAwaitingPlan() ? QuietEnd::MayGoOn : QuietEnd::BeforeActingFrame;
}
