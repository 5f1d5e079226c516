// The window's handlers: the keyboard, the stop buttons, the lever, the data button and the
// scroll bars turned into the machine's inputs, and the frame loop and the lottery timer handed on.
#include "form/unit1.h"
#include "machine/key_table.h"

static_assert(keys::kSpace == toolkit::VK_SPACE && keys::kEscape == toolkit::VK_ESCAPE);

// The idle handler: the machine's frames, back to back.
void TForm1::RunFrame(TObject*, bool& Done) {
  machine_.RunFrame();
  Done = false;
}

void TForm1::Timer1Timer(TObject*) { machine_.LotteryTimerTick(); }

// A key of the machine's key table; the key is left for the focused control. The lever, the stop
// buttons and the data button go through their controls' handlers, as a click would.
void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  const keys::Binding* binding = keys::OfCode(Key);
  if (!binding) return;
  if (!binding->input) {
    Close();
    return;
  }
  switch (*binding->input) {
    case Input::Lever: PaintBox7MouseDown(this, TMouseButton::mbLeft, 0, 0, 0); break;
    case Input::Stop1: PaintBox4MouseDown(this, TMouseButton::mbLeft, 0, 0, 0); break;
    case Input::Stop2: PaintBox5MouseDown(this, TMouseButton::mbLeft, 0, 0, 0); break;
    case Input::Stop3: PaintBox6MouseDown(this, TMouseButton::mbLeft, 0, 0, 0); break;
    case Input::DataPanel: PaintBox8MouseDown(this, TMouseButton::mbLeft, 0, 0, 0); break;
    default: machine_.Press(*binding->input); break;
  }
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState) {
  if (Key == keys::OfInput(Input::DataPanel).code) PaintBox8MouseUp(this, TMouseButton::mbLeft, 0, 0, 0);
}

void TForm1::PaintBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop1); }
void TForm1::PaintBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop2); }
void TForm1::PaintBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Stop3); }
void TForm1::PaintBox7MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::Lever); }

void TForm1::PaintBox8MouseDown(TObject*, TMouseButton, TShiftState, int, int) { machine_.Press(Input::DataPanel); }
void TForm1::PaintBox8MouseUp(TObject*, TMouseButton, TShiftState, int, int) { machine_.ReleaseDataButton(); }

void TForm1::ScrollBar1Change(TObject*) { machine_.SetSpeed(ScrollBar1->Position()); }
void TForm1::ScrollBar2Change(TObject*) { machine_.SetSkip(ScrollBar2->Position()); }
