#pragma once
// The machine's timed rules, each once, as functions of its state: whether a rule acts now, and
// in how many frames it next acts (0: in the next frame). The frame acts on them, quiet frames
// run up to the first of them, and the players and the input rules ask the same functions.
#include <algorithm>
#include <cstdint>

#include "machine/machine_state.h"
#include "machine/step_table.h"
#include "machine/symbol_ticks.h"

namespace timed_rules {

// A frame's length in milliseconds at a Speed setting.
constexpr uint32_t FrameMsAtSpeed(int speed_level) { return static_cast<uint32_t>(speed_level) + 10; }

// A reel that comes to rest while a notice is due rests dark, and a stop press then sounds it.
inline bool NoticeDue(const MachineState& m) { return m.NoticeCount < m.NoticeLevel && m.NoticeLevel > 0; }

// The stop buttons light in the frame whose count reaches their mark.
inline bool StopButtonsLightNow(const MachineState& m) { return m.SymbolTicks == symbol_ticks::kStopButtonsReady; }

// The count has passed the stop buttons' mark: they are lit and, while no reel slides, take presses.
inline bool StopButtonsCounted(const MachineState& m) { return m.SymbolTicks > symbol_ticks::kStopButtonsReady; }
inline bool StopButtonsTakePresses(const MachineState& m) { return StopButtonsCounted(m) && !m.AnyReelSliding(); }

// The lever's count has reached its mark.
inline bool LeverReady(const MachineState& m) { return m.SymbolTicks >= symbol_ticks::kLeverReady; }

// The first frame, counting the next as 0, whose SymbolTicks at its start reaches `ticks`, when a
// frame adds one to StepFrames and a full symbol height of frames adds one to SymbolTicks; `limit`
// if none comes before it.
[[gnu::always_inline]] inline int FramesUntilSymbolTicks(const MachineState& m, int ticks, int limit) {
  if (m.SymbolTicks >= ticks) return 0;
  const long long frames = static_cast<long long>(ticks - m.SymbolTicks) * FramesPerSymbol(m.ReelStep) - m.StepFrames;
  return static_cast<int>(std::min<long long>(frames, limit));
}

// The first frame whose count lets the stop buttons take presses (a slide aside).
inline int FramesUntilStopButtonsReady(const MachineState& m, int limit) {
  return FramesUntilSymbolTicks(m, symbol_ticks::kStopButtonsReady + 1, limit);
}

// The first frame whose count makes the lever ready.
inline int FramesUntilLeverReady(const MachineState& m, int limit) {
  return FramesUntilSymbolTicks(m, symbol_ticks::kLeverReady, limit);
}

// The first frame, counting the next as 0, in which a reel at `position` moving `step` pixels a
// frame stands at a symbol boundary at its start; `limit` if none comes before it.
// Asked a few times in every stretch: kept inline whatever the stretch's size.
[[gnu::always_inline]] inline int FramesUntilBoundary(int position, int step, int limit) {
  const int offset = position % kSymbolHeight;
  if (offset == 0) return 0;
  // The reel moves down by `step` each frame; only a multiple of the step lands on a boundary.
  // Every step divides a symbol's height, so offset / step is offset * (frames a symbol takes) /
  // the height: divisions by a constant, which cost a multiplication, where the step's would not.
  const int scaled = offset * FramesPerSymbol(step);
  return scaled % kSymbolHeight == 0 ? std::min(scaled / kSymbolHeight, limit) : limit;
}

// The blinks that follow a result. A lamp's count goes up by one a frame, and the lamp blinks in
// the first frame that starts above its period (the counts stop far above every period).
constexpr int kWinCellTicks = 40;      // the win cells change every 41 frames
constexpr int kReplayPanelTicks = 30;  // the top panel: every 31 frames after a replay
constexpr int kBonusPanelTicks = 15;   // and every 16 frames during a bonus
constexpr int kBigLampTicks = 10;      // the BIG's next JAC-in lamp: every 11 frames of a JAC series

// The frames before a count of `ticks` passes `period`, counting the next frame as 0; `limit` if
// it does not before.
inline int FramesUntilAbove(int ticks, int period, int limit) { return std::clamp(period + 1 - ticks, 0, limit); }

// The blinks of a lamp over `frames` frames from a count of `ticks`: the first in the first frame
// that starts above `period`, then one every `period` + 1 frames, each starting the count again.
struct Blinks {
  long long count = 0;  // how many
  int ticks = 0;        // the count the frames leave
};
inline Blinks BlinksWithin(int ticks, int period, int frames) {
  const int first = FramesUntilAbove(ticks, period, frames);
  if (first >= frames) return {0, std::min(ticks + frames, symbol_ticks::kCap)};
  const int after_first = frames - 1 - first;
  return {1 + after_first / (period + 1), 1 + after_first % (period + 1)};
}

inline int FramesUntilWinCellsBlink(const MachineState& m, int limit) {
  return m.LineFlashOn && m.ResultDone ? FramesUntilAbove(m.FlashTicks, kWinCellTicks, limit) : limit;
}

inline int FramesUntilReplayPanelBlink(const MachineState& m, int limit) {
  return m.ReplayWon ? FramesUntilAbove(m.PanelTicks, kReplayPanelTicks, limit) : limit;
}

inline int FramesUntilBonusPanelBlink(const MachineState& m, int limit) {
  return m.InBonus() ? FramesUntilAbove(m.PanelTicks, kBonusPanelTicks, limit) : limit;
}

inline int FramesUntilBigLampBlink(const MachineState& m, int limit) {
  return m.Bonus.big_active && m.InJacGame() ? FramesUntilAbove(m.LampTicks, kBigLampTicks, limit) : limit;
}

// The top panel blinks after a replay and during a bonus, on one count: when both blink, the
// bonus's shorter period comes first each time and starts the count again. 0: it does not blink.
inline int PanelBlinkPeriod(const MachineState& m) {
  return m.InBonus() ? kBonusPanelTicks : m.ReplayWon ? kReplayPanelTicks : 0;
}

// The frames before the next blink of any lamp.
inline int FramesUntilLampsBlink(const MachineState& m, int limit) {
  return std::min({FramesUntilWinCellsBlink(m, limit), FramesUntilReplayPanelBlink(m, limit),
                   FramesUntilBonusPanelBlink(m, limit), FramesUntilBigLampBlink(m, limit)});
}

}  // namespace timed_rules
