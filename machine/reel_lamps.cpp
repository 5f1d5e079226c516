// The result on the reels (lit, dimmed, winning cells lit) and the blinks that follow a result:
// the winning cells, the top panel, and the BIG's next JAC-in lamp through a JAC series.
#include <array>

#include "machine/machine.h"
#include "machine/timed_rules.h"

using timed_rules::FramesUntilBigLampBlink;
using timed_rules::FramesUntilBonusPanelBlink;
using timed_rules::FramesUntilReplayPanelBlink;
using timed_rules::FramesUntilWinCellsBlink;

void SlotMachine::ShowReelsLit() {
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, true);
}

void SlotMachine::ShowCenterRow() {
  // Dimming goes first: it covers the whole reel, so done second it would put out the row just
  // lit.
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, false);
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, 1, true);
}

void SlotMachine::ShowWinCells() {
  for (int r = 0; r < 3; ++r) host_.ShowReel(r, kWholeReel, false);
  // Cells are numbered reel by reel, three rows each: i = 5 is reel 1, row 2. WinCellsDrawn is
  // left as it was, and the next toggle goes by it.
  for (int i = 0; i < 9; ++i)
    if (state_.WinCells[i]) host_.ShowReel(i / 3, i % 3, true);
}

void SlotMachine::BlinkWinCells() {
  if (FramesUntilWinCellsBlink(state_, 1) == 0) ToggleWinCells();
}

void SlotMachine::ToggleWinCells() {
  MachineState& m = state_;
  std::array<bool, 9> lit_now{};
  for (int i = 0; i < 9; ++i) {
    if (m.WinCells[i] && !m.WinCellsDrawn[i]) {
      host_.ShowReel(i / 3, i % 3, true);
      lit_now[i] = true;
      m.WinCellsDrawn[i] = true;
    }
  }
  // Skips what the first pass has just lit; without lit_now those cells would go dark again in the
  // same call.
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
  // Runs on the state the first check leaves: after a toggle there, PanelTicks is already 0.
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

void SlotMachine::RedrawBigLamps() {
  host_.ShowLamps(LampRow::Big, 0, bonus::kJacIns, true);
  // With jac_ins_left at 2, lamps 0 and 1 stay lit and those from 2 on go dark.
  host_.ShowLamps(LampRow::Big, state_.Bonus.jac_ins_left, bonus::kJacIns, false);
}

void SlotMachine::BlinkBigLamp() {
  if (FramesUntilBigLampBlink(state_, 1) == 0) ToggleBigLamp();
}

void SlotMachine::ToggleBigLamp() {
  // The first lamp that RedrawBigLamps leaves dark. Phase 1 means lit here, whereas
  // PanelBlinkPhase 1 means dark.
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
