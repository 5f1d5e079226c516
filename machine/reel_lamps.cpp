// The result on the reels (lit, dimmed, winning cells lit) and the blinks that follow a result:
// the winning cells, the top panel, and the BIG's next JAC-in lamp through a JAC series.
#include <algorithm>

#include "machine/machine.h"

namespace {

constexpr int kWinCellTicks = 40;      // the win cells change every 41 frames
constexpr int kReplayPanelTicks = 30;  // the top panel: every 31 frames after a replay
constexpr int kBonusPanelTicks = 15;   // and every 16 frames during a bonus
constexpr int kBigLampTicks = 10;      // the BIG's next JAC-in lamp: every 11 frames of a JAC series

// Each blink's rule: the frames before it next blinks, counting the next frame as 0 (0: it blinks
// in this frame); `limit` if it does not before. A lamp's count goes up by one a frame, and it
// blinks in the first frame that starts above its period (the counts stop far above every period).
int FramesUntilAbove(int ticks, int period, int limit) { return std::clamp(period + 1 - ticks, 0, limit); }

int FramesUntilWinCellsBlink(const MachineState& m, int limit) {
  return m.LineFlashOn && m.ResultDone ? FramesUntilAbove(m.FlashTicks, kWinCellTicks, limit) : limit;
}

int FramesUntilReplayPanelBlink(const MachineState& m, int limit) {
  return m.ReplayWon ? FramesUntilAbove(m.PanelTicks, kReplayPanelTicks, limit) : limit;
}

int FramesUntilBonusPanelBlink(const MachineState& m, int limit) {
  return m.InBonus() ? FramesUntilAbove(m.PanelTicks, kBonusPanelTicks, limit) : limit;
}

int FramesUntilBigLampBlink(const MachineState& m, int limit) {
  return m.Bonus.big_active && m.InJacGame() ? FramesUntilAbove(m.LampTicks, kBigLampTicks, limit) : limit;
}

}  // namespace

void SlotMachine::ShowReelsLit() {
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, true);
}

void SlotMachine::ShowCenterRow() {
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, false);
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, 1, true);
}

void SlotMachine::ShowWinCells() {
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, false);
  for (int i = 0; i < 9; ++i)
    if (state_.WinCells[i]) host_.ShowReel(i / 3, i % 3, true);
}

void SlotMachine::BlinkWinCells() {
  MachineState& m = state_;
  if (FramesUntilWinCellsBlink(m, 1) != 0) return;
  std::array<bool, 9> lit_now{};
  for (int i = 0; i < 9; ++i) {
    if (m.WinCells[i] && !m.WinCellsDrawn[i]) {
      host_.ShowReel(i / 3, i % 3, true);
      lit_now[i] = true;
      m.WinCellsDrawn[i] = true;
    }
  }
  for (int i = 0; i < 9; ++i) {
    if (m.WinCells[i] && m.WinCellsDrawn[i] && !lit_now[i]) {
      host_.ShowReel(i / 3, i % 3, false);
      m.WinCellsDrawn[i] = false;
    }
  }
  m.FlashTicks = 0;
}

void SlotMachine::BlinkTopPanel() {
  if (FramesUntilReplayPanelBlink(state_, 1) == 0) TogglePanel();
  if (FramesUntilBonusPanelBlink(state_, 1) == 0) TogglePanel();
}

void SlotMachine::TogglePanel() {
  if (state_.PanelBlinkPhase == 1) {
    host_.ShowControl(Control::TopPanel, true);
    state_.PanelBlinkPhase = 0;
  } else {
    host_.ShowControl(Control::TopPanel, false);
    state_.PanelBlinkPhase = 1;
  }
  state_.PanelTicks = 0;
}

// The frames before the next blink of a lamp, counting the next frame as 0; `limit` if none is due
// before it.
int SlotMachine::FramesUntilLampsBlink(int limit) const {
  return std::min({FramesUntilWinCellsBlink(state_, limit), FramesUntilReplayPanelBlink(state_, limit),
                   FramesUntilBonusPanelBlink(state_, limit), FramesUntilBigLampBlink(state_, limit)});
}

void SlotMachine::RedrawBigLamps() {
  host_.ShowLamps(LampRow::Big, 0, bonus::kJacIns, true);
  host_.ShowLamps(LampRow::Big, state_.Bonus.jac_ins_left, bonus::kJacIns, false);
}

void SlotMachine::BlinkBigLamp() {
  if (FramesUntilBigLampBlink(state_, 1) != 0) return;
  const int lamp = state_.Bonus.jac_ins_left;
  if (state_.BigLampPhase == 0) {
    state_.BigLampPhase = 1;
    host_.ShowLamps(LampRow::Big, lamp, lamp + 1, true);
  } else {
    state_.BigLampPhase = 0;
    host_.ShowLamps(LampRow::Big, lamp, lamp + 1, false);
  }
  state_.LampTicks = 0;
}
