// The window's handlers: the keyboard, the stop buttons, the lever, the data button and the
// scroll bars turned into the machine's inputs, and the frame loop and the lottery timer handed on.
#include "form/unit1.h"

namespace {

constexpr WORD kKeyB = 'B', kKeyN = 'N', kKeyM = 'M', kKeyV = 'V', kKeyQ = 'Q', kKeyW = 'W', kKeyA = 'A';

}  // namespace

// The idle handler: the machine's frames, back to back.
void TForm1::RunFrame(TObject*, bool& Done) {
  machine_.RunFrame();
  Done = false;
}

void TForm1::Timer1Timer(TObject*) { machine_.LotteryTimerTick(); }

// Every line is tested, even after an earlier one matched; the key is left for the focused control.
void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == toolkit::VK_ESCAPE) Close();
  if (Key == toolkit::VK_SPACE) PaintBox7MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyB) PaintBox4MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyN) PaintBox5MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyM) PaintBox6MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyV) PaintBox8MouseDown(this, TMouseButton::mbLeft, 0, 0, 0);
  if (Key == kKeyQ) machine_.Press(Input::BigFlagKey);
  if (Key == kKeyW) machine_.Press(Input::RegFlagKey);
  if (Key == kKeyA) machine_.Press(Input::AutoMode);
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState) {
  if (Key == kKeyV) PaintBox8MouseUp(this, TMouseButton::mbLeft, 0, 0, 0);
}

void TForm1::PaintBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop1); }
void TForm1::PaintBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop2); }
void TForm1::PaintBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop3); }
void TForm1::PaintBox7MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Lever); }

void TForm1::PaintBox8MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::DataPanel); }
void TForm1::PaintBox8MouseUp(TObject*, TMouseButton, TShiftState, int, int) { machine_.ReleaseDataButton(); }

void TForm1::ScrollBar1Change(TObject*) { machine_.SetSpeed(ScrollBar1->Position()); }
void TForm1::ScrollBar2Change(TObject*) { machine_.SetSkip(ScrollBar2->Position()); }
