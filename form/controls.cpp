// The player's controls: the keyboard, the stop buttons, the data button and the scroll bars.
#include <string>

#include "form/unit1.h"
#include "machine/input.h"
#include "machine/symbol_ticks.h"
#include "machine/window_layout.h"

namespace {

constexpr WORD kKeyB = 'B', kKeyN = 'N', kKeyM = 'M', kKeyV = 'V', kKeyQ = 'Q', kKeyW = 'W', kKeyA = 'A';

constexpr const char* kAutoModeCaption = "AUTO MODE";
constexpr const char* kAutoModeOffCaption = "         ";

}  // namespace

// Every line is tested, even after an earlier one matched; the key is left for the focused control.
void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == toolkit::VK_ESCAPE) Close();
  if (Key == toolkit::VK_SPACE) PaintBox7MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyB) PaintBox4MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyN) PaintBox5MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyM) PaintBox6MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyV) PaintBox8MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  // Q and W hand out or take back a held bonus.
  if (Key == kKeyQ && !BonusKeyRefusal(machine_)) {
    machine_.Flags.big = !machine_.Flags.big;
    ToggleSound().Play();
  }
  if (Key == kKeyW && !BonusKeyRefusal(machine_)) {
    machine_.Flags.reg = !machine_.Flags.reg;
    ToggleSound().Play();
  }
  if (Key == kKeyA) {
    machine_.AutoMode = !machine_.AutoMode;
    ToggleSound().Play();
    Label56->SetCaption(machine_.AutoMode ? kAutoModeCaption : kAutoModeOffCaption);
    Label56->Repaint();
  }
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState) {
  if (Key == kKeyV) PaintBox8MouseUp(this, TMouseButton::mbLeft, 0, 0, 0);
}

void TForm1::PaintBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int) { PressStopButton(0); }
void TForm1::PaintBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int) { PressStopButton(1); }
void TForm1::PaintBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int) { PressStopButton(2); }

// The press only marks the reel; the frame loop plans its stop at the reel's next symbol boundary.
void TForm1::PressStopButton(int r) {
  if (StopRefusal(machine_, r)) return;

  machine_.Reels[r].StopRequested = true;
  machine_.SymbolTicks = symbol_ticks::kAfterStopPress;
  if (HasPixels()) {
    PaintBox4->Canvas().Draw(0, 0, *StopButtonImage);
    PaintBox5->Canvas().Draw(0, 0, *StopButtonImage);
    PaintBox6->Canvas().Draw(0, 0, *StopButtonImage);
  }

  // NoticeCount still counts the reels that rested before this one.
  if (machine_.NoticeCount < machine_.NoticeLevel && machine_.NoticeLevel > 0) NoticeStopSound().Play();
  if (machine_.InJacGame()) NoticeStopSound().Play();
  if (machine_.NoticeCount == machine_.NoticeLevel && !machine_.InJacGame()) ReelStopSound().Play();
}

void TForm1::PaintBox8MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  PaintBox8->Canvas().Draw(0, 0, *DataButtonPressedImage);
  DataButtonSound().Play();
  if (!machine_.DataPanelShown) {
    SetWidth(layout::kOuterWidthWide);
    machine_.DataPanelShown = true;
  } else {
    SetWidth(layout::kOuterWidthNarrow);
    machine_.DataPanelShown = false;
  }
}

void TForm1::PaintBox8MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  PaintBox8->Canvas().Draw(0, 0, *DataButtonImage);
}

void TForm1::ScrollBar1Change(TObject*) {
  machine_.SpeedLevel = ScrollBar1->Position();
  Label1->SetCaption(std::to_string(machine_.SpeedLevel));
}

void TForm1::ScrollBar2Change(TObject*) {
  machine_.SkipLevel = ScrollBar2->Position();
  Label2->SetCaption(std::to_string(machine_.SkipLevel));
}
