// The result on the reels (lit, dimmed, winning cells lit) and the two blinks that follow a
// result: the winning cells and the top panel.
#include "form/unit1.h"

namespace {

constexpr int kWinCellTicks = 40;      // the win cells change every 41 frames
constexpr int kReplayPanelTicks = 30;  // the top panel: every 31 frames after a replay
constexpr int kBonusPanelTicks = 15;   // and every 16 frames during a bonus

void TogglePanel(TForm1& form, MachineState& m) {
  if (m.PanelBlinkPhase == 1) {
    form.PaintBox9->Canvas().Draw(0, 0, *form.TopPanelFlashImage);
    m.PanelBlinkPhase = 0;
  } else {
    form.PaintBox9->Canvas().Draw(0, 0, *form.TopPanelImage);
    m.PanelBlinkPhase = 1;
  }
  m.PanelTicks = 0;
}

}  // namespace

void TForm1::ShowReelsLit() {
  for (int r = 0; r < 3; ++r) DrawReelLit(r);
}

void TForm1::ShowCenterRow() {
  for (int r = 0; r < 3; ++r) DrawReelDim(r);
  for (int r = 0; r < 3; ++r) DrawCellLit(r, 1);
}

void TForm1::ShowWinCells() {
  for (int r = 0; r < 3; ++r) DrawReelDim(r);
  for (int i = 0; i < 9; ++i)
    if (machine_.WinCells[i]) DrawCellLit(i / 3, i % 3);
}

void TForm1::BlinkWinCells() {
  if (!(machine_.LineFlashOn && machine_.FlashTicks > kWinCellTicks && machine_.ResultDone)) return;
  std::array<bool, 9> lit_now{};
  for (int i = 0; i < 9; ++i) {
    if (machine_.WinCells[i] && !machine_.WinCellsDrawn[i]) {
      DrawCellLit(i / 3, i % 3);
      lit_now[i] = true;
      machine_.WinCellsDrawn[i] = true;
    }
  }
  for (int i = 0; i < 9; ++i) {
    if (machine_.WinCells[i] && machine_.WinCellsDrawn[i] && !lit_now[i]) {
      DrawCellDim(i / 3, i % 3);
      machine_.WinCellsDrawn[i] = false;
    }
  }
  machine_.FlashTicks = 0;
}

void TForm1::BlinkTopPanel() {
  if (machine_.ReplayWon && machine_.PanelTicks > kReplayPanelTicks) TogglePanel(*this, machine_);
  if (machine_.InBonus() && machine_.PanelTicks > kBonusPanelTicks) TogglePanel(*this, machine_);
}
